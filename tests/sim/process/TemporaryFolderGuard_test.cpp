/*
 * Runs quillet-sim as a process of its own and checks that the device folder it makes under the
 * fixture's temporary folder is gone, however the run ends. The run may end by one of the signals
 * it watches, by itself, by writing a frame past the file size limit, or by writing to a pipe that
 * no one reads. A root chosen with --root is kept. An entry the run may not remove is left while
 * everything else goes. The tests learn that the device exists from the timeline line "> wait 60",
 * never from a time.
 */
#include "sim/process/TemporaryFolderGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/sim/process/SimProcessFixture.h"

namespace sim {
namespace {

// The start of the timeline's first line for long.scn.
constexpr const char* kHeader = "quillet-sim: long.scn on a fresh";

class TemporaryFolderGuardTest : public SimProcessFixture {
  protected:
    // A run that goes on for a minute of real time, its timeline on `output`
    // and its messages on `errors`.
    pid_t startLongRun(int output,
                       const std::vector<std::string>& options = {},
                       const Preparation& prepare = {},
                       int errors = STDERR_FILENO) {
        // --realtime makes "wait 60" last a real minute, long enough for a test to act while the
        // run sleeps in it.
        std::vector<std::string> arguments{"run", scenario("long.scn", "boot\nwait 60\n").string(),
                                           "--realtime"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return start(arguments, output, errors, prepare);
    }
};

TEST_F(TemporaryFolderGuardTest,
       ASignalThatEndsTheRunRemovesTheFolderAndTheTimelineReachesItsReader) {
    // Each of these signals ends the run, and each must still leave no folder behind.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGVTALRM, SIGPROF, SIGXCPU}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = startLongRun(ends[1]);
        // The parent closes its copy of the write end so that readAll sees the end once the child
        // is gone.
        close(ends[1]);
        std::string timeline;
        // The first line comes once the device is made.
        ASSERT_TRUE(readUntil(ends[0], "> wait 60", timeline)) << signal;
        // Exactly one device folder exists while the run goes on.
        EXPECT_EQ(deviceFolders().size(), 1u) << signal;
        kill(child, signal);
        const Ending ending = waitFor(child);
        // What the run wrote before the signal is still in the pipe and is read now.
        timeline += readAll(ends[0]);
        close(ends[0]);
        // The run ends by the very signal sent, not with an exit code.
        EXPECT_EQ(ending.signal, signal);
        EXPECT_TRUE(timeline.starts_with(kHeader)) << timeline;
        // Nothing more was written after the signal came.
        EXPECT_TRUE(timeline.ends_with("> wait 60\n")) << timeline;
        EXPECT_TRUE(deviceFolders().empty()) << signal;
    }
}

TEST_F(TemporaryFolderGuardTest, ARunThatEndsOfItselfRemovesItToo) {
    const int null = open("/dev/null", O_WRONLY);
    // The output goes to /dev/null, and the demo runs to its end.
    const pid_t child = start({"demo"}, null);
    close(null);
    EXPECT_EQ(waitFor(child).exitCode, 0);
    EXPECT_TRUE(deviceFolders().empty());
}

TEST_F(TemporaryFolderGuardTest, AFramePastTheFileSizeLimitLeavesNothingBehind) {
    const std::filesystem::path frames = scenarios.path() / "frames";
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const int null = open("/dev/null", O_WRONLY);
    const pid_t child =
        start({"demo", "--frames", frames.string()}, null, errors[1], limitFileSize);
    close(null);
    close(errors[1]);
    const Ending ending = waitFor(child);
    const std::string said = readAll(errors[0]);
    close(errors[0]);
    EXPECT_EQ(ending.exitCode, 1);
    EXPECT_NE(said.find(": File too large\n"), std::string::npos) << said;
    EXPECT_TRUE(deviceFolders().empty());
    // The frame cut short by the limit is not left in the frames folder either.
    EXPECT_TRUE(std::filesystem::is_empty(frames));
}

TEST_F(TemporaryFolderGuardTest, AClosedPipeRemovesItAndAChosenRootIsKept) {
    const std::filesystem::path root = scenarios.path() / "device";
    for (const bool chosenRoot : {false, true}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // No one ever reads: the first line written ends the run.
        close(ends[0]);
        std::vector<std::string> arguments{"demo"};
        if (chosenRoot)
            arguments.insert(arguments.end(), {"--root", root.string()});
        const pid_t child = start(arguments, ends[1]);
        close(ends[1]);
        // start resets every signal to its default, so the write to the closed pipe ends the run
        // by SIGPIPE.
        EXPECT_EQ(waitFor(child).signal, SIGPIPE) << chosenRoot;
        EXPECT_TRUE(deviceFolders().empty()) << chosenRoot;
    }
    // The chosen root lies outside the temporary folder, where deviceFolders does not look, and
    // its Library is still there after both runs.
    EXPECT_TRUE(std::filesystem::exists(root / "Library"));
}

TEST_F(TemporaryFolderGuardTest, AnEntryItCannotRemoveIsLeftAndTheRestRemoved) {
    // The run's own user cannot remove a file in a folder it may not write;
    // a run as root could, so it runs as another user then.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = startLongRun(ends[1], {}, asAnotherUser, errors[1]);
    close(ends[1]);
    close(errors[1]);
    std::string timeline;
    ASSERT_TRUE(readUntil(ends[0], "> wait 60", timeline));
    ASSERT_EQ(deviceFolders().size(), 1u);
    const std::filesystem::path device = deviceFolders().front();
    const std::filesystem::path stuck = device / "stuck";
    // Made by the test, not by the run, inside the run's own device folder.
    std::filesystem::create_directory(stuck);
    std::ofstream(stuck / "file") << "kept";
    // More entries than one read of a folder returns.
    for (int file = 0; file < 200; ++file)
        std::ofstream(device / "Library" / ("file-" + std::to_string(file)));
    // With no write bit on stuck, the run's user cannot remove stuck/file.
    std::filesystem::permissions(
        stuck, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    kill(child, SIGTERM);
    const Ending ending = waitFor(child);
    close(ends[0]);
    const std::string said = readAll(errors[0]);
    close(errors[0]);
    EXPECT_EQ(ending.signal, SIGTERM);
    // As a run that ends of itself tells it.
    EXPECT_EQ(said, "quillet-sim: left " + device.string() + ": Permission denied\n");
    EXPECT_TRUE(std::filesystem::exists(stuck / "file"));
    // Library, with its 200 files, is removed in spite of the entry that is left.
    EXPECT_FALSE(std::filesystem::exists(device / "Library"));
    // Gives owner write back so that stuck/file can be removed afterwards.
    std::filesystem::permissions(stuck, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace sim
