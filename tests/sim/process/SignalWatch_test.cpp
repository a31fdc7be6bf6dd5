#include "sim/process/SignalWatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

// Runs `body` in a child process and answers how it ended: its exit code,
// or the signal that ended it plus 128.
int endingOf(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        for (int signal = 1; signal < NSIG; ++signal)
            std::signal(signal, SIG_DFL);
        // QUIT and XCPU end a process with a core dump, which no test wants.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(SignalWatchTest, ASignalIsOnlyNotedAndAWaitAfterItEndsAtOnce) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGVTALRM, SIGPROF, SIGXCPU}) {
        const int ending = endingOf([signal] {
            SignalWatch::start();
            raise(signal);
            if (SignalWatch::received() != signal)
                return 1;
            // A minute, were the signal missed.
            const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            if (SignalWatch::sleepUntil(later) || SignalWatch::waitUntilWritable(STDOUT_FILENO) ||
                SignalWatch::waitUntilReadable(STDIN_FILENO))
                return 2;
            return 0;
        });
        EXPECT_EQ(ending, 0) << signal;
    }
}

TEST(SignalWatchTest, ASignalTheProcessWasStartedToIgnoreStaysIgnored) {
    const int ending = endingOf([] {
        std::signal(SIGHUP, SIG_IGN);
        SignalWatch::start();
        raise(SIGHUP);
        return SignalWatch::received();
    });
    EXPECT_EQ(ending, 0);
}

TEST(SignalWatchTest, AWritePastTheFileSizeLimitFailsWhateverTheRunInherits) {
    TemporaryFolder folder;
    const std::string file = (folder.path() / "large").string();
    const int ending = endingOf([&file] {
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        SignalWatch::start();
        const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
        const char bytes[32] = {};
        // The limit's bytes go; the next write fails instead of ending the
        // process.
        if (write(descriptor, bytes, sizeof bytes) != 16)
            return 1;
        return write(descriptor, bytes, sizeof bytes) < 0 && errno == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(ending, 0);
}

TEST(SignalWatchTest, ASleepWithNoSignalLastsItsTime) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(20);
    EXPECT_TRUE(SignalWatch::sleepUntil(deadline));
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}

}  // namespace
}  // namespace sim
