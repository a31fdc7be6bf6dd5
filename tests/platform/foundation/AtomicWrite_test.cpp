#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include "platform/foundation/AtomicWrite.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "tests/platform/foundation/TemporaryFolderFixture.h"

namespace foundation {
namespace {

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

// What the writer tells the reader, in memory both processes share.
struct WriterProgress {
    std::atomic<std::uint64_t> writesDone = 0;
    std::atomic<bool> writeFailed = false;
};

// Anonymous memory that a forked child shares with this process.
class SharedProgress {
  public:
    SharedProgress()
        : memory_(mmap(nullptr,
                       sizeof(WriterProgress),
                       PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS,
                       -1,
                       0)) {}
    ~SharedProgress() {
        if (memory_ != MAP_FAILED)
            munmap(memory_, sizeof(WriterProgress));
    }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;

    bool isValid() const { return memory_ != MAP_FAILED; }
    WriterProgress& reset() { return *new (memory_) WriterProgress; }

  private:
    void* memory_;
};

struct Outcome {
    int reads = 0;
    int oldReads = 0;
    int newReads = 0;
    int torn = 0;
    // Reads during which the writer replaced the file at least once: the
    // reads that would tear if anything could.
    int contestedReads = 0;
    int kills = 0;
};

// Enough reads that raced a replacement for a reader that mixes two files to
// be caught, and kills enough to land in every part of a write.
constexpr int contestedReadsWanted = 300;
constexpr int killsWanted = 40;
// Only a writer that makes no progress at all gets here.
constexpr int killsAtMost = 200000;

bool isDone(const Outcome& outcome) {
    return outcome.contestedReads >= contestedReadsWanted && outcome.kills >= killsWanted &&
           outcome.oldReads > 0 && outcome.newReads > 0;
}

// A child process writes `newer` and `older` in turn, atomically, until it is
// killed after a random number of finished writes, at whatever point of the
// next write it has reached; meanwhile this process reads the file without
// pause. Repeats until enough has happened, however long that takes.
Outcome readWhileKillingWriters(const std::filesystem::path& path,
                                const Dictionary& older,
                                const Dictionary& newer) {
    Outcome outcome;
    SharedProgress shared;
    if (!shared.isValid()) {
        ADD_FAILURE() << "no shared memory";
        return outcome;
    }
    std::mt19937 random(16);
    std::uniform_int_distribution<int> writesBeforeKill(1, 12);
    const pid_t reader = getpid();
    while (!isDone(outcome) && outcome.kills < killsAtMost) {
        WriterProgress& progress = shared.reset();
        const std::uint64_t killAfter = writesBeforeKill(random);
        const pid_t writer = fork();
        if (writer == 0) {
            // Ends with this process, should that end first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != reader)
                _exit(0);
            for (bool writeNewer = true;; writeNewer = !writeNewer) {
                if (!writePropertyListFile(Value(writeNewer ? newer : older), path, true)) {
                    progress.writeFailed = true;
                    _exit(1);
                }
                ++progress.writesDone;
            }
        }
        if (writer < 0) {
            ADD_FAILURE() << "fork failed";
            return outcome;
        }
        // One more read after the kill sees what the writer left.
        bool killed = false;
        while (true) {
            if (!killed && (progress.writesDone >= killAfter || progress.writeFailed)) {
                ::kill(writer, SIGKILL);
                waitpid(writer, nullptr, 0);
                killed = true;
                ++outcome.kills;
            }
            const std::uint64_t writesBefore = progress.writesDone;
            const std::optional<Dictionary> read = readDictionaryFile(path);
            if (progress.writesDone != writesBefore)
                ++outcome.contestedReads;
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
        if (progress.writeFailed) {
            ADD_FAILURE() << "the writer could not write";
            return outcome;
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

        const Outcome outcome = readWhileKillingWriters(path, older, newer);
        EXPECT_TRUE(isDone(outcome))
            << outcome.kills << " kills, " << outcome.contestedReads << " reads raced a write";
        EXPECT_EQ(outcome.torn, 0)
            << outcome.reads << " reads, " << outcome.contestedReads << " raced a write";
        // What killed writers left beside the file stands in the way of no
        // later write.
        ASSERT_TRUE(writePropertyListFile(Value(newer), path, true));
        EXPECT_EQ(readDictionaryFile(path), newer);
    }
}

TEST_F(AtomicWriteTest, ANameAsLongAsTheFolderTakesIsWritten) {
    for (const std::size_t length : {244, 255}) {
        const std::filesystem::path path = folder() / std::string(length, 'n');
        EXPECT_FALSE(writeAtomically(path, "whole")) << length;
        EXPECT_EQ(readBytes(path), "whole") << length;
        EXPECT_EQ(entries(folder()), std::vector<std::string>{path.filename().string()});
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace foundation
