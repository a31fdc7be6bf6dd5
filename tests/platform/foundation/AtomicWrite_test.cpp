#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "tests/platform/foundation/TemporaryFolderFixture.h"

namespace foundation {
namespace {

using Clock = std::chrono::steady_clock;

// Of different sizes, so that a reader that took the size of one file and the
// bytes of the other, or caught one half written, would see neither. Small,
// so that the writer replaces the file often.
Dictionary settingsWith(const std::string& module, int count) {
    Array modules;
    for (int index = 0; index < count; ++index)
        modules.emplace_back(module + std::to_string(index));
    return Dictionary{{"modules", Value(std::move(modules))},
                      {"tiltMultiplier", Value(1.5)},
                      {"feedbackOnPress", Value(count > 1)}};
}

struct Outcome {
    int reads = 0;
    int oldReads = 0;
    int newReads = 0;
    int torn = 0;
};

// A child process writes `older` and `newer` in turn, atomically, until it is
// killed at a random moment; meanwhile this process reads the file without
// pause. Repeats until `duration` has passed.
Outcome readWhileKillingWriters(const std::filesystem::path& path,
                                const Dictionary& older,
                                const Dictionary& newer,
                                Clock::duration duration) {
    Outcome outcome;
    std::mt19937 random(16);
    std::uniform_int_distribution<int> lifetimeMicroseconds(0, 10000);
    const Clock::time_point end = Clock::now() + duration;
    const pid_t reader = getpid();
    while (Clock::now() < end) {
        const pid_t writer = fork();
        if (writer == 0) {
            // Ends with this process, should that end first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != reader)
                _exit(0);
            while (true) {
                writePropertyListFile(Value(newer), path, true);
                writePropertyListFile(Value(older), path, true);
            }
        }
        if (writer < 0) {
            ADD_FAILURE() << "fork failed";
            return outcome;
        }
        const Clock::time_point kill =
            Clock::now() + std::chrono::microseconds(lifetimeMicroseconds(random));
        // One more read after the kill sees what the writer left.
        bool killed = false;
        while (true) {
            if (!killed && Clock::now() >= kill) {
                ::kill(writer, SIGKILL);
                waitpid(writer, nullptr, 0);
                killed = true;
            }
            const std::optional<Dictionary> read = readDictionaryFile(path);
            ++outcome.reads;
            if (read == older)
                ++outcome.oldReads;
            else if (read == newer)
                ++outcome.newReads;
            else
                ++outcome.torn;
            if (killed)
                break;
        }
    }
    return outcome;
}

using AtomicWriteTest = TemporaryFolderFixture;

TEST_F(AtomicWriteTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    const FileSystem device(folder());
    for (const char* devicePath :
         {"/var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist",
          "/var/mobile/Library/Preferences/com.kestro.Quillet/Favorites.plist"}) {
        SCOPED_TRACE(devicePath);
        const std::filesystem::path path = device.hostPath(devicePath);
        std::filesystem::create_directories(path.parent_path());
        const Dictionary older = settingsWith("Back", 1);
        const Dictionary newer = settingsWith("Home", 12);
        ASSERT_TRUE(writePropertyListFile(Value(older), path, true));

        const Outcome outcome =
            readWhileKillingWriters(path, older, newer, std::chrono::milliseconds(500));
        EXPECT_EQ(outcome.torn, 0) << outcome.reads << " reads";
        EXPECT_GT(outcome.oldReads, 0);
        EXPECT_GT(outcome.newReads, 0);
        // What killed writers left beside the file stands in the way of no
        // later write.
        ASSERT_TRUE(writePropertyListFile(Value(newer), path, true));
        EXPECT_EQ(readDictionaryFile(path), newer);
    }
}

}  // namespace
}  // namespace foundation
