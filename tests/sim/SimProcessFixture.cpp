/*
 * Starts the simulator program in child processes for tests and reads its output within a time
 * bound. start and startAtTerminal fork, set up the child's descriptors or a pseudo-terminal, and
 * then share execute. execute resets the signal state, disables core dumps, points TMPDIR at the
 * fixture's temporary folder and execs the program. All the readers go through readMore, which
 * polls against one deadline per call, so a silent child ends a read after 20 s instead of hanging
 * it. waitFor polls the child the same way and kills it at the bound; fullTimeline combines these
 * for a run piped to its end.
 */
#include "tests/sim/SimProcessFixture.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a sanitized build on a busy machine; a run that is still
// going then is taken to go on for good.
constexpr std::chrono::seconds kBound{20};

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamps to 0 once the deadline has passed, because a negative poll timeout would mean waiting
    // forever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads what `descriptor` has, `most` bytes at the most, within the bound;
// false at its end or the bound.
bool readMore(int descriptor,
              Clock::time_point deadline,
              std::string& read,
              std::size_t most = 65536) {
    pollfd readable{descriptor, POLLIN, 0};
    // A timeout (0) and a poll error both end reading, just as end of file does.
    if (poll(&readable, 1, millisecondsUntil(deadline)) <= 0)
        return false;
    char piece[65536];
    // most caps a single read, so callers can take small pieces.
    const ssize_t count = ::read(descriptor, piece, std::min(most, sizeof piece));
    // 0 means end of file: every writer has closed.
    if (count <= 0)
        return false;
    read.append(piece, static_cast<std::size_t>(count));
    return true;
}

}  // namespace

SimProcessFixture::SimProcessFixture() {
    // quillet-sim may run as another user (a test of entries it may not
    // remove); its temporary folders are made here all the same.
    std::filesystem::permissions(temporary.path(), std::filesystem::perms::all);
}

void SimProcessFixture::execute(const std::vector<std::string>& arguments,
                                const Preparation& prepare) const {
    setenv("TMPDIR", temporary.path().c_str(), 1);
    // As a shell starts a program: whatever ran the tests chose to ignore or
    // block does not carry over.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // exec keeps the signal mask, so an empty mask unblocks whatever the test process had blocked.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ctrl-\ ends a run with a core dump, which no test wants to keep.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // prepare runs after the reset, so its own changes are the ones the program starts with.
    if (prepare)
        prepare();
    std::vector<char*> argv{const_cast<char*>(QUILLET_SIM_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(QUILLET_SIM_PROGRAM, argv.data());
    // Reached only if execv failed; 127 is the shell's code for a program that could not run, and
    // _exit skips the handlers and buffers copied by the fork.
    _exit(127);
}

pid_t SimProcessFixture::start(const std::vector<std::string>& arguments,
                               int output,
                               int errors,
                               const Preparation& prepare) {
    const pid_t child = fork();
    if (child == 0) {
        if (errors != STDERR_FILENO)
            dup2(errors, STDERR_FILENO);
        // A negative output closes standard output, so the program starts without one.
        if (output < 0)
            close(STDOUT_FILENO);
        else
            dup2(output, STDOUT_FILENO);
        execute(arguments, prepare);
    }
    return child;
}

pid_t SimProcessFixture::startAtTerminal(const std::vector<std::string>& arguments, int& terminal) {
    // The child gets a new terminal as its standard streams; the parent receives the master side
    // in terminal.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0)
        execute(arguments, {});
    return child;
}

SimProcessFixture::Ending SimProcessFixture::waitFor(pid_t child) {
    const Clock::time_point deadline = Clock::now() + kBound;
    Ending ending;
    int status = 0;
    pid_t ended = 0;
    // Polls every 2 ms with WNOHANG instead of blocking, so the deadline can end the wait.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (ended == 0) {
        // Still running at the bound: the child is killed and reaped so no zombie is left, and the
        // ending is returned with ended false.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return ending;
    }
    ending.ended = true;
    if (WIFEXITED(status))
        ending.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ending.signal = WTERMSIG(status);
    return ending;
}

std::string SimProcessFixture::readAll(int descriptor) {
    const Clock::time_point deadline = Clock::now() + kBound;
    std::string read;
    // Reads until end of file, an error, or silence up to the deadline, then returns what arrived
    // by then.
    while (readMore(descriptor, deadline, read)) {
    }
    return read;
}

bool SimProcessFixture::readUntil(int descriptor, const std::string& text, std::string& read) {
    const Clock::time_point deadline = Clock::now() + kBound;
    // The search covers everything read so far, including what read held on entry, so text split
    // across pieces still matches.
    while (read.find(text) == std::string::npos) {
        if (!readMore(descriptor, deadline, read))
            return false;
    }
    return true;
}

void SimProcessFixture::readSlowly(int descriptor, std::size_t bytes, std::string& read) {
    const Clock::time_point deadline = Clock::now() + kBound;
    // Reads 1024-byte pieces with pauses between them; it stops once at least bytes have arrived,
    // which may be up to one piece past bytes, or at the first failed read.
    while (read.size() < bytes && readMore(descriptor, deadline, read, 1024))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

std::filesystem::path SimProcessFixture::scenario(const std::string& name,
                                                  const std::string& text) const {
    const std::filesystem::path file = scenarios.path() / name;
    // The temporary stream is closed, and so flushed, before the path is returned.
    std::ofstream(file) << text;
    return file;
}

std::string SimProcessFixture::fullTimeline(std::vector<std::string> arguments,
                                            const std::filesystem::path& root) {
    arguments.insert(arguments.end(), {"--root", root.string()});
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = start(arguments, ends[1]);
    // Closes the parent's copy of the write end, so readAll sees end of file when the child is
    // done.
    close(ends[1]);
    const std::string timeline = readAll(ends[0]);
    close(ends[0]);
    // The child is waited on only after its output has been read in full, so it cannot stay
    // blocked on a full pipe.
    const Ending ending = waitFor(child);
    EXPECT_EQ(ending.exitCode, 0);
    std::filesystem::remove_all(root);
    return timeline;
}

std::vector<std::filesystem::path> SimProcessFixture::deviceFolders() const {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.path())) {
        if (entry.path().filename().string().starts_with("quillet-sim-"))
            folders.push_back(entry.path());
    }
    return folders;
}

}  // namespace sim
