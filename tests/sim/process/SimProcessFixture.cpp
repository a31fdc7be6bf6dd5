#include "tests/sim/process/SimProcessFixture.h"

#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace sim {

namespace {

// Reads what `descriptor` has, `most` bytes at the most; false at its end.
bool readMore(int descriptor, std::string& read, std::size_t most = 65536) {
    char piece[65536];
    ssize_t count = 0;
    while ((count = ::read(descriptor, piece, std::min(most, sizeof piece))) < 0 &&
           errno == EINTR) {
    }
    if (count <= 0)
        return false;
    read.append(piece, static_cast<std::size_t>(count));
    return true;
}

// The state letter of `process` (R running, S asleep in a call that waits,
// ...), or none once it is gone.
char stateOf(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may hold anything; the state follows it.
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() ? line[nameEnd + 2] : '\0';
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
    for (int signal = 1; signal < NSIG; ++signal)
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ctrl-\ ends a run with a core dump, which no test wants to keep.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (prepare)
        prepare();
    std::vector<char*> argv{const_cast<char*>(QUILLET_SIM_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(QUILLET_SIM_PROGRAM, argv.data());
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
        if (output < 0)
            close(STDOUT_FILENO);
        else
            dup2(output, STDOUT_FILENO);
        execute(arguments, prepare);
    }
    return child;
}

pid_t SimProcessFixture::startAtTerminal(const std::vector<std::string>& arguments, int& terminal) {
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0)
        execute(arguments, {});
    return child;
}

SimProcessFixture::Ending SimProcessFixture::waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Ending ending;
    if (WIFEXITED(status))
        ending.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ending.signal = WTERMSIG(status);
    return ending;
}

bool SimProcessFixture::waitUntil(pid_t child, const std::function<bool()>& sign) {
    while (!sign()) {
        const char state = stateOf(child);
        if (state == 'Z' || state == '\0')
            return sign();
        // Only a pause between looks, so as not to take a processor from the
        // run; nothing waits for it to pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool SimProcessFixture::waitUntilAsleep(pid_t child) {
    const std::filesystem::path program = "/proc/" + std::to_string(child) + "/exe";
    return waitUntil(child, [&] {
        // Before its exec the child is this program, which may sleep too.
        std::error_code error;
        return std::filesystem::equivalent(program, QUILLET_SIM_PROGRAM, error) &&
               stateOf(child) == 'S';
    });
}

std::string SimProcessFixture::readAll(int descriptor) {
    std::string read;
    while (readMore(descriptor, read)) {
    }
    return read;
}

bool SimProcessFixture::readUntil(int descriptor, const std::string& text, std::string& read) {
    while (read.find(text) == std::string::npos) {
        if (!readMore(descriptor, read))
            return false;
    }
    return true;
}

void SimProcessFixture::readSlowly(int descriptor, std::size_t bytes, std::string& read) {
    // The pause between reads only makes the reader slow: the writer finds the
    // pipe full most of the time. Nothing waits for it to pass.
    while (read.size() < bytes && readMore(descriptor, read, 1024))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void SimProcessFixture::limitFileSize() {
    const rlimit limit{16 * 1024, 16 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void SimProcessFixture::asAnotherUser() {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(126);
}

std::filesystem::path SimProcessFixture::scenario(const std::string& name,
                                                  const std::string& text) const {
    const std::filesystem::path file = scenarios.path() / name;
    std::ofstream(file) << text;
    return file;
}

std::string SimProcessFixture::fullTimeline(std::vector<std::string> arguments,
                                            const std::filesystem::path& root) {
    arguments.insert(arguments.end(), {"--root", root.string()});
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = start(arguments, ends[1]);
    close(ends[1]);
    const std::string timeline = readAll(ends[0]);
    close(ends[0]);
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
