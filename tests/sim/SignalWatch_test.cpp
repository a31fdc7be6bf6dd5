/*
 * Tests SignalWatch, which notes a termination signal instead of letting it end the process at
 * once. Each body runs in a forked child whose listed signals are reset to their default action.
 * endingOf encodes the child's end as a shell does, the exit code or 128 plus the signal, so a
 * single integer covers both cases.
 */
#include "sim/SignalWatch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

namespace sim {
namespace {

// Runs `body` in a child process and answers how it ended: its exit code,
// or the signal that ended it plus 128.
int endingOf(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The test runner may ignore some of these signals; resetting them makes each test depend
        // only on what its body sets.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
            std::signal(signal, SIG_DFL);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(SignalWatchTest, ASignalIsOnlyNotedAndAWaitAfterItEndsAtOnce) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        const int ending = endingOf([signal] {
            SignalWatch::start();
            raise(signal);
            // raise delivers the signal before it returns, so the note must already be there.
            if (SignalWatch::received() != signal)
                return 1;
            // A minute, were the signal missed.
            const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            // Both waits must return false at once because a signal is pending; the one-minute
            // deadline only matters if it were missed.
            if (SignalWatch::sleepUntil(later) || SignalWatch::waitUntilWritable(STDOUT_FILENO))
                return 2;
            SignalWatch::endBy(signal);
        });
        // The child must end by the signal itself, not by an exit code.
        EXPECT_EQ(ending, 128 + signal);
    }
}

TEST(SignalWatchTest, ASignalTheProcessWasStartedToIgnoreStaysIgnored) {
    const int ending = endingOf([] {
        std::signal(SIGHUP, SIG_IGN);
        SignalWatch::start();
        raise(SIGHUP);
        // Returns 0 only if the ignored signal was neither noted nor fatal.
        return SignalWatch::received();
    });
    EXPECT_EQ(ending, 0);
}

TEST(SignalWatchTest, ASleepWithNoSignalLastsItsTime) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(20);
    // true means the deadline passed with no signal.
    EXPECT_TRUE(SignalWatch::sleepUntil(deadline));
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}

}  // namespace
}  // namespace sim
