#include "sim/TemporaryFolderGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "sim/BufferedOutput.h"
#include "sim/CommandLine.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

// quillet-sim in a child process whose temporary folder is `temporary`; the
// test ends it with a signal.
class SignalTest : public ::testing::Test {
  protected:
    std::size_t deviceFolders() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
            count += entry.path().filename().string().starts_with("quillet-sim-");
        return count;
    }

    // Forks; the child plays `arguments` with its output on `output` and
    // ends with the exit code.
    pid_t start(const std::vector<std::string>& arguments, int output) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", temporary.path().c_str(), 1);
            // As a shell starts a program in the foreground, whatever ran
            // the tests chose to ignore.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
                std::signal(signal, SIG_DFL);
            dup2(output, STDOUT_FILENO);
            const int status = CommandLine::run(arguments, std::cout, std::cerr);
            // As quillet-sim's own end: what the run printed goes out.
            std::cout.flush();
            std::_Exit(status);
        }
        return child;
    }

    // The signal that ended the child, or 0.
    static int endingSignal(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    TemporaryFolder temporary;
    TemporaryFolder scenarios;
};

TEST_F(SignalTest, ASignalThatEndsTheRunRemovesTheTemporaryDeviceFolder) {
    const std::filesystem::path file = scenarios.path() / "long.scn";
    std::ofstream(file) << "boot\nwait 60\n";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child =
            start({"run", file.string(), "--realtime"}, open("/dev/null", O_WRONLY));
        for (int tries = 0; tries < 1000 && deviceFolders() == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The folder is there once the guard is armed.
        ASSERT_EQ(deviceFolders(), 1u) << signal;
        kill(child, signal);
        EXPECT_EQ(endingSignal(child), signal);
        EXPECT_EQ(deviceFolders(), 0u) << signal;
    }
}

TEST_F(SignalTest, ARunThatEndsOfItselfRemovesItToo) {
    const pid_t child = start({"demo"}, open("/dev/null", O_WRONLY));
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(deviceFolders(), 0u);
}

TEST_F(SignalTest, AClosedPipeRemovesItAndAChosenRootIsKept) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // No one ever reads: the first line written ends the run.
    close(pipeEnds[0]);
    const pid_t child = start({"demo"}, pipeEnds[1]);
    close(pipeEnds[1]);
    EXPECT_EQ(endingSignal(child), SIGPIPE);
    EXPECT_EQ(deviceFolders(), 0u);

    const std::filesystem::path root = scenarios.path() / "device";
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    const pid_t kept = start({"demo", "--root", root.string()}, pipeEnds[1]);
    close(pipeEnds[1]);
    EXPECT_EQ(endingSignal(kept), SIGPIPE);
    EXPECT_TRUE(std::filesystem::exists(root / "Library"));
}

TEST_F(SignalTest, ASignalRemovesTheFolderAndStillWritesOutTheTimeline) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::filesystem::path folder = temporary.path() / "quillet-sim-device";
    std::filesystem::create_directories(folder / "Library");
    // More entries than the handler reads from a folder at once.
    for (int file = 0; file < 200; ++file)
        std::ofstream(folder / "Library" / ("file-" + std::to_string(file)));
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGINT, SIG_DFL);
        // As quillet-sim's main sets up its output, before the device is made.
        BufferedOutput output(pipeEnds[1]);
        output.writeOutOnFatalSignals();
        std::ostream timeline(&output);
        TemporaryFolderGuard::arm(folder);
        timeline << "[   1.000] quillet-sim  > finger on\n";
        raise(SIGINT);
        std::_Exit(0);
    }
    close(pipeEnds[1]);
    EXPECT_EQ(endingSignal(child), SIGINT);
    char received[64] = {};
    const ssize_t count = read(pipeEnds[0], received, sizeof received - 1);
    close(pipeEnds[0]);
    EXPECT_EQ(std::string(received, count > 0 ? static_cast<std::size_t>(count) : 0),
              "[   1.000] quillet-sim  > finger on\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace sim
