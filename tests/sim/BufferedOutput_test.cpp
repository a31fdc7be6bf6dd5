/*
 * Tests a stream buffer that holds standard output and writes it to a descriptor. Each test runs
 * in a forked child, so every test gets its own descriptors and signal dispositions. runChild
 * points both standard streams of the child at one pipe and installs the buffer as std::cout's. It
 * then reads until the child's end closes the pipe, so the collected text shows the real order of
 * the two streams. The tests cover output past the buffer size, ordering against standard error, a
 * reader that is gone, held output written out on fatal signals and faults, and an ignored signal
 * staying ignored.
 */
#include "sim/BufferedOutput.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>

namespace sim {
namespace {

struct ChildRun {
    std::string output;  // its standard output and error, as one reader saw them
    // Raw waitpid status, read with the W* macros.
    int status = 0;
};

// Runs `body` in a child process whose standard output goes through a
// BufferedOutput, as quillet-sim's does, and whose two streams share a pipe.
ChildRun runChild(const std::function<void()>& body) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // Both standard descriptors share one pipe end, so stdout and stderr arrive in the order
        // the child wrote them.
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        BufferedOutput output(STDOUT_FILENO);
        output.writeOutOnFatalSignals();
        std::cout.rdbuf(&output);
        body();
        // _exit runs no destructors or exit-time flushes, so anything still held must be flushed
        // here or it is lost.
        std::cout.flush();
        std::cout.rdbuf(nullptr);
        _exit(0);
    }
    // The parent must close its write end, or the read loop never sees end of file.
    close(ends[1]);
    ChildRun run;
    char piece[4096];
    // read returns 0 only once every copy of the write end is closed, which happens when the child
    // exits or is killed.
    for (ssize_t count; (count = read(ends[0], piece, sizeof piece)) > 0;)
        run.output.append(piece, static_cast<std::size_t>(count));
    close(ends[0]);
    waitpid(child, &run.status, 0);
    return run;
}

std::string manyLines() {
    std::string lines;
    // 20000 lines of up to 11 bytes, roughly 200 KB, so the buffer has to write out many times.
    for (int number = 0; number < 20000; ++number)
        lines += "line " + std::to_string(number) + "\n";
    return lines;
}

TEST(BufferedOutputTest, EveryLineArrivesInOrderPastTheBuffersSize) {
    const std::string lines = manyLines();
    const ChildRun run = runChild([&] { std::cout << lines; });
    EXPECT_EQ(run.output, lines);
}

TEST(BufferedOutputTest, AMessageOnStandardErrorFollowsTheLinesPrintedBeforeIt) {
    const ChildRun run = runChild([] {
        std::cout << "first\n";
        // std::cerr is tied to std::cout by default, so this write flushes what cout holds first;
        // the expected order depends on that.
        std::cerr << "a failure\n";
        std::cout << "last\n";
    });
    EXPECT_EQ(run.output, "first\na failure\nlast\n");
}

TEST(BufferedOutputTest, AReaderThatIsGoneLetsTheWriterFinish) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The read end is closed before the fork, so nothing can ever read the pipe.
    close(ends[0]);
    const pid_t child = fork();
    if (child == 0) {
        // Writes then fail with EPIPE instead of ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        BufferedOutput output(ends[1]);
        std::ostream out(&output);
        out << manyLines() << std::flush;
        // Exit 3 means the stream stayed good after writes that had nowhere to go; 0 means the
        // failure reached the stream.
        _exit(out.good() ? 3 : 0);
    }
    close(ends[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BufferedOutputTest, AFatalSignalWritesOutWhatIsHeldAndEndsTheProcessAsBefore) {
    for (const int signal : {SIGABRT, SIGTERM, SIGINT}) {
        const ChildRun run = runChild([signal] {
            std::cout << "printed before the end\n";
            // The line above is still held in the buffer when the signal arrives, so it appears
            // only if the handler writes it out.
            std::raise(signal);
            std::cout << "never printed\n";
        });
        EXPECT_EQ(run.output, "printed before the end\n") << signal;
        // After writing out, the process must still die by the same signal, as WTERMSIG checks.
        ASSERT_TRUE(WIFSIGNALED(run.status)) << signal;
        EXPECT_EQ(WTERMSIG(run.status), signal);
    }
}

TEST(BufferedOutputTest, ASignalTheProcessIgnoresStaysIgnored) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGINT, SIG_IGN);
        BufferedOutput output(STDOUT_FILENO);
        output.writeOutOnFatalSignals();
        struct sigaction current {};
        sigaction(SIGINT, nullptr, &current);
        // Reads the disposition back and exits 0 only if installing the handlers left SIG_IGN in
        // place.
        _exit(current.sa_handler == SIG_IGN ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(BufferedOutputTest, AFaultWritesOutWhatIsHeld) {
    const ChildRun run = runChild([] {
        std::cout << "printed before the fault\n";
        // A page that may be read only: writing to it faults.
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile char*>(page) = 1;
    });
    // Then the fault reaches the handler there was before, a sanitizer's
    // report included, or ends the process.
    EXPECT_TRUE(run.output.starts_with("printed before the fault\n")) << run.output;
    // Any ending except a clean exit 0 is accepted, because what happens after the write-out is up
    // to the handler chain.
    EXPECT_FALSE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
}

}  // namespace
}  // namespace sim
