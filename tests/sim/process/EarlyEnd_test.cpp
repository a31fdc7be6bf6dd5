#include "sim/process/EarlyEnd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tests/sim/process/SimProcessFixture.h"

namespace sim {
namespace {

class EarlyEndTest : public SimProcessFixture {
  protected:
    // A run in real time that would go on for a minute.
    std::string longRun() const { return scenario("long.scn", "boot\nwait 60\n").string(); }

    // A run whose timeline is far larger than a pipe and the run's own buffer.
    std::string manyLines() const {
        std::string text = "boot\n";
        for (int line = 0; line < 20000; ++line)
            text += "wait 0.001\n";
        return scenario("many.scn", text).string();
    }
};

TEST_F(EarlyEndTest, KeysTypedAtATerminalEndTheRunByTheirSignal) {
    struct Key {
        char typed;
        int signal;
    };
    int roots = 0;
    for (const Key key : {Key{'\x03', SIGINT}, Key{'\x1c', SIGQUIT}}) {
        for (const bool chosenRoot : {false, true}) {
            const std::filesystem::path root = scenarios.path() / std::to_string(roots++);
            std::vector<std::string> arguments{"run", longRun(), "--realtime"};
            if (chosenRoot)
                arguments.insert(arguments.end(), {"--root", root.string()});
            int terminal = -1;
            const pid_t child = startAtTerminal(arguments, terminal);
            std::string screen;
            ASSERT_TRUE(readUntil(terminal, "> wait 60", screen)) << screen;
            ASSERT_EQ(write(terminal, &key.typed, 1), 1);
            const Ending ending = waitFor(child);
            close(terminal);
            EXPECT_EQ(ending.signal, key.signal) << key.signal << " " << chosenRoot;
            EXPECT_TRUE(deviceFolders().empty());
            EXPECT_EQ(std::filesystem::exists(root / "Library"), chosenRoot);
        }
    }
}

TEST_F(EarlyEndTest, ASignalWhileAFifoIsReadEndsTheRunAtOnce) {
    const std::filesystem::path fifo = scenarios.path() / "fifo.scn";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Written here and kept open, as by a writer that has more to come;
    // opened for reading too, so that its opening waits for no one.
    const int writer = open(fifo.c_str(), O_RDWR);
    ASSERT_EQ(write(writer, "boot\n", 5), 5);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = start({"run", fifo.string()}, STDOUT_FILENO, errors[1]);
    close(errors[1]);
    const auto lineTaken = [writer] {
        int held = -1;
        return ioctl(writer, FIONREAD, &held) == 0 && held == 0;
    };
    EXPECT_TRUE(waitUntil(child, lineTaken));
    // Taken, and waiting for the next.
    EXPECT_TRUE(waitUntilAsleep(child));
    kill(child, SIGTERM);
    EXPECT_EQ(waitFor(child).signal, SIGTERM);
    EXPECT_EQ(readAll(errors[0]), "");
    close(errors[0]);
    close(writer);
}

TEST_F(EarlyEndTest, CtrlCBeforeAnyLineIsTypedEndsTheRunWithoutAMessage) {
    int terminal = -1;
    const pid_t child = startAtTerminal({"run", "/dev/stdin"}, terminal);
    EXPECT_TRUE(waitUntilAsleep(child));
    ASSERT_EQ(write(terminal, "\x03", 1), 1);
    const Ending ending = waitFor(child);
    const std::string screen = readAll(terminal);
    close(terminal);
    EXPECT_EQ(ending.signal, SIGINT);
    EXPECT_EQ(screen.find("quillet-sim"), std::string::npos) << screen;
}

TEST_F(EarlyEndTest, AReaderThatHasStalledDoesNotHoldOffTheEnd) {
    // Another user's pipe cannot be opened anew (through /proc): the run
    // writes to it as it is, blocking.
    struct Case {
        int domain;  // 0: a pipe
        bool anotherUser;
    };
    const std::string file = manyLines();
    for (const Case each : {Case{0, false}, Case{AF_UNIX, false}, Case{0, true}}) {
        const std::string name =
            std::to_string(each.domain) + " " + std::to_string(each.anotherUser);
        int ends[2];
        ASSERT_EQ(each.domain == 0 ? pipe(ends) : socketpair(each.domain, SOCK_STREAM, 0, ends), 0);
        // A pipe's reading end is ends[0]; a socket's two are alike.
        const pid_t child = start({"run", file}, ends[1], STDERR_FILENO,
                                  each.anotherUser ? Preparation(asAnotherUser) : Preparation());
        // No one reads: the run waits for room.
        EXPECT_TRUE(waitUntilAsleep(child)) << name;
        kill(child, SIGTERM);
        const Ending ending = waitFor(child);
        close(ends[0]);
        close(ends[1]);
        EXPECT_EQ(ending.signal, SIGTERM) << name;
        EXPECT_TRUE(deviceFolders().empty()) << name;
    }
}

TEST_F(EarlyEndTest, ASignalDuringASlowWriteLeavesAPrefixOfTheTimeline) {
    const std::string file = manyLines();
    const std::filesystem::path root = scenarios.path() / "device";
    const std::string full = fullTimeline({"run", file}, root);
    ASSERT_TRUE(full.ends_with("played to its end at 20.000 s\n"));
    // A repeated piece shows only when the signal comes in the middle of a
    // write, which is most of the time with so slow a reader: a few runs
    // make it all but certain.
    for (int run = 0; run < 3; ++run) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = start({"run", file, "--root", root.string()}, ends[1]);
        close(ends[1]);
        std::string arrived;
        readSlowly(ends[0], full.size() / 4, arrived);
        EXPECT_GE(arrived.size(), full.size() / 4);
        kill(child, SIGTERM);
        arrived += readAll(ends[0]);
        close(ends[0]);
        EXPECT_EQ(waitFor(child).signal, SIGTERM);
        EXPECT_LT(arrived.size(), full.size());
        const auto differs =
            std::mismatch(arrived.begin(), arrived.end(), full.begin(), full.end()).first;
        EXPECT_TRUE(differs == arrived.end())
            << "differs at byte " << differs - arrived.begin() << ": "
            << std::string(differs, std::min(differs + 80, arrived.end()));
        std::filesystem::remove_all(root);
    }
}

TEST_F(EarlyEndTest, ASignalWritesOutTheLinesTheRunHeldBack) {
    // Checks print nothing: the lines of the boot wait in the run's buffer
    // while many of them play.
    std::string text = "boot\n";
    for (int line = 0; line < 300000; ++line)
        text += "expect state down\n";
    const std::string file = scenario("checks.scn", text).string();
    for (const int signal : {SIGHUP, SIGINT}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = start({"run", file}, ends[1]);
        close(ends[1]);
        // The first launch writes the settings file: the boot has played.
        const auto booted = [this] {
            const std::vector<std::filesystem::path> devices = deviceFolders();
            return devices.size() == 1 &&
                   std::filesystem::exists(devices.front() / "var/mobile/Library/Preferences" /
                                           "com.kestro.QuilletSettings.plist");
        };
        EXPECT_TRUE(waitUntil(child, booted));
        kill(child, signal);
        const std::string arrived = readAll(ends[0]);
        close(ends[0]);
        EXPECT_EQ(waitFor(child).signal, signal);
        EXPECT_TRUE(arrived.starts_with("quillet-sim: checks.scn on a fresh")) << arrived;
        EXPECT_NE(arrived.find("\n[   0.000] quillet-sim  > boot\n"), std::string::npos);
        EXPECT_EQ(arrived.find("played to its end"), std::string::npos);
        EXPECT_TRUE(deviceFolders().empty());
    }
}

TEST_F(EarlyEndTest, ANonBlockingPipeReadSlowlyGetsEveryByte) {
    const std::string file = manyLines();
    const std::filesystem::path root = scenarios.path() / "device";
    const std::string full = fullTimeline({"run", file}, root);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The description the shell hands over is non-blocking.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const pid_t child = start({"run", file, "--root", root.string()}, ends[1]);
    close(ends[1]);
    std::string arrived;
    readSlowly(ends[0], full.size() + 1, arrived);
    close(ends[0]);
    EXPECT_EQ(waitFor(child).exitCode, 0);
    EXPECT_EQ(arrived.size(), full.size());
    EXPECT_TRUE(arrived == full);
}

TEST_F(EarlyEndTest, AnOutputThatFailsEndsTheRunWithExitOneAndTheSystemsReason) {
    enum class Output { fullDisk, closed, closedPipeWithSigpipeIgnored, fileSizeLimit };
    struct Case {
        std::vector<std::string> arguments;
        Output output;
        int reason;
    };
    const std::vector<Case> cases = {
        // Real time writes the first line at once: the run does not play on.
        {{"run", longRun(), "--realtime"}, Output::fullDisk, ENOSPC},
        {{"demo"}, Output::fullDisk, ENOSPC},
        {{"--help"}, Output::fullDisk, ENOSPC},
        {{"demo", "--print"}, Output::fullDisk, ENOSPC},
        {{"demo"}, Output::closed, EBADF},
        {{"demo"}, Output::closedPipeWithSigpipeIgnored, EPIPE},
        {{"run", manyLines()}, Output::fileSizeLimit, EFBIG},
    };
    for (const Case& each : cases) {
        const std::string name = each.arguments.front() + " " + std::strerror(each.reason);
        int errors[2];
        ASSERT_EQ(pipe(errors), 0);
        int output = -1;
        if (each.output == Output::fullDisk)
            output = open("/dev/full", O_WRONLY);
        if (each.output == Output::fileSizeLimit)
            output =
                open((scenarios.path() / "timeline").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int ends[2] = {-1, -1};
        if (each.output == Output::closedPipeWithSigpipeIgnored) {
            ASSERT_EQ(pipe(ends), 0);
            close(ends[0]);
            output = ends[1];
        }
        const pid_t child = start(each.arguments, output, errors[1], [kind = each.output] {
            if (kind == Output::closedPipeWithSigpipeIgnored)
                std::signal(SIGPIPE, SIG_IGN);
            if (kind == Output::fileSizeLimit)
                limitFileSize();
        });
        if (output >= 0)
            close(output);
        close(errors[1]);
        const Ending ending = waitFor(child);
        const std::string said = readAll(errors[0]);
        close(errors[0]);
        EXPECT_EQ(ending.exitCode, 1) << name;
        EXPECT_EQ(said, "quillet-sim: cannot write the timeline: " +
                            std::string(std::strerror(each.reason)) + "\n")
            << name;
        EXPECT_TRUE(deviceFolders().empty()) << name;
    }
}

}  // namespace
}  // namespace sim
