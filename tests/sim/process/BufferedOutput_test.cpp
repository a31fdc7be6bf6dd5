/*
 * Checks BufferedOutput, the buffer that quillet-sim's standard output goes through. Most tests
 * fork a child whose standard output and error share one pipe, and the parent reads until end of
 * file. The tests show that every line arrives in order and that a flush writes out whole lines
 * only. They also show that destroying the buffer writes the rest, that no other descriptor is
 * opened, and that a reader that is gone makes writes fail with EPIPE instead of stopping the
 * writer.
 */
#include "sim/process/BufferedOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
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
    // The child's status as waitpid fills it in.
    int status = 0;
};

// Runs `body` in a child process whose standard output goes through a
// BufferedOutput, as quillet-sim's does, and whose two streams share a pipe.
ChildRun runChild(const std::function<void()>& body) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    // Both streams go to one pipe, so the reader sees them in the order they were written.
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        BufferedOutput output(STDOUT_FILENO);
        // Every std::cout write in body now goes through output; std::cerr is tied to std::cout by
        // default, so each std::cerr write first flushes it.
        std::cout.rdbuf(&output);
        body();
        // Needed before _exit, which runs no destructors, so output would otherwise never write
        // what it holds.
        output.finish();
        std::cout.rdbuf(nullptr);
        _exit(0);
    }
    // The parent closes its write end, or read would never see end of file.
    close(ends[1]);
    ChildRun run;
    char piece[4096];
    for (ssize_t count; (count = read(ends[0], piece, sizeof piece)) > 0;)
        run.output.append(piece, static_cast<std::size_t>(count));
    close(ends[0]);
    waitpid(child, &run.status, 0);
    return run;
}

std::string manyLines() {
    std::string lines;
    // 208,890 bytes in all: 7 for each of the 10 one-digit numbers, up to 11 for each of the
    // 10,000 five-digit ones.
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
        // The tie flushes "first" out before this message is written.
        std::cerr << "a failure\n";
        std::cout << "last\n";
    });
    EXPECT_EQ(run.output, "first\na failure\nlast\n");
}

TEST(BufferedOutputTest, AFlushWritesOutEachWholeLineInOneWrite) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Non-blocking, so arrived() returns an empty string at once when nothing was written instead
    // of waiting.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    const auto arrived = [&] {
        char piece[256];
        const ssize_t count = read(ends[0], piece, sizeof piece);
        return std::string(piece, count > 0 ? static_cast<std::size_t>(count) : 0);
    };
    {
        BufferedOutput output(ends[1]);
        // As a timeline in real time: a flush after every piece of a line.
        std::ostream out(&output);
        // unitbuf flushes after each insertion, yet a line without its break is held back.
        out << std::unitbuf << "[   1.000] quillet-sim  > finger";
        EXPECT_EQ(arrived(), "");
        out << " on" << '\n' << "[   1.000] SpringBoard";
        // The flush writes up to the last line break and holds back the start of the next line.
        EXPECT_EQ(arrived(), "[   1.000] quillet-sim  > finger on\n");
        out << "  [QLE] state changed to 1\n";
        EXPECT_EQ(arrived(), "[   1.000] SpringBoard  [QLE] state changed to 1\n");
        out << "a last line without its break";
    }
    // Destroying output writes out the rest, even without a line break.
    EXPECT_EQ(arrived(), "a last line without its break");
    close(ends[0]);
    close(ends[1]);
}

TEST(BufferedOutputTest, WritesTheDescriptorAsGivenAndOpensNoOther) {
    // A terminal's master side opened anew would be a new terminal; with
    // standard error closed, a descriptor opened now would take its number.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios raw{};
    tcgetattr(terminal, &raw);
    // Raw mode keeps the terminal from changing the bytes, such as turning the line break into two
    // characters.
    cfmakeraw(&raw);
    tcsetattr(terminal, TCSANOW, &raw);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    struct Case {
        const char* name;
        int writtenTo;
        int readFrom;
    };
    for (const Case each : {Case{"pipe", ends[1], ends[0]}, Case{"terminal", master, terminal}}) {
        // dup takes the lowest free number; closing it at once records which number that is.
        const int firstFree = dup(STDIN_FILENO);
        close(firstFree);
        {
            BufferedOutput output(each.writtenTo);
            const int firstFreeSince = dup(STDIN_FILENO);
            close(firstFreeSince);
            // Had the constructor opened a descriptor, it would have taken this number.
            ASSERT_EQ(firstFreeSince, firstFree) << each.name;
            std::ostream(&output) << "a line\n";
        }
        std::string arrived;
        char piece[16];
        // Reads until all 7 bytes of "a line\n" are in, as a terminal may hand them over in
        // pieces.
        for (ssize_t count; arrived.size() < 7 && (count = read(each.readFrom, piece, 7)) > 0;)
            arrived.append(piece, static_cast<std::size_t>(count));
        EXPECT_EQ(arrived, "a line\n") << each.name;
    }
    for (const int descriptor : {master, terminal, ends[0], ends[1]})
        close(descriptor);
}

TEST(BufferedOutputTest, AReaderThatIsGoneLetsTheWriterFinish) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const pid_t child = fork();
    if (child == 0) {
        // Writes then fail with EPIPE instead of ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        BufferedOutput output(ends[1]);
        std::ostream out(&output);
        // The flush forces writes into the pipe that has no reader.
        out << manyLines() << std::flush;
        // Exit code 0 only when the stream went bad and failure() gives EPIPE, 3 otherwise.
        _exit(out.good() || output.failure() != EPIPE ? 3 : 0);
    }
    close(ends[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace sim
