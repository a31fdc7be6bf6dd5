/*
 * Tests installDeviceTree, which copies a folder tree into a device root, in two cases. The first
 * copies a read-only tree, as a package store keeps one, under two umasks and checks the copy's
 * modes and contents. The second makes the copy fail in three ways and checks that the
 * filesystem_error it throws names the path being made and the system's reason. ScopedUmask sets
 * the process umask for a scope and puts the earlier one back, so a test's mask does not reach
 * later tests.
 */
#include "sim/process/Installation.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/InChildProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

using std::filesystem::perms;

// Sets the umask for the object's life.
class ScopedUmask {
  public:
    // umask answers the mask it replaces; before_ keeps that mask for the destructor to restore.
    explicit ScopedUmask(mode_t mask) : before_(umask(mask)) {}
    ~ScopedUmask() { umask(before_); }
    // Not copyable, so only one object ever restores a given earlier mask.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t before_;
};

perms modesOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions();
}

TEST(InstallationTest, ACopyOfAReadOnlyTreeIsWritableByItsUser) {
    const TemporaryFolder folder;
    const std::filesystem::path tree = folder.path() / "tree";
    std::filesystem::create_directories(tree / "Library/icons");
    std::ofstream(tree / "Library/icons/home") << "icon";
    std::ofstream(tree / "Library/program") << "#!";
    // As a package manager's store keeps it.
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms runnable = perms::owner_exec | perms::group_exec | perms::others_exec;
    std::filesystem::permissions(tree / "Library/icons/home", readOnly);
    std::filesystem::permissions(tree / "Library/program", readOnly | runnable);
    // The empty name stands for the tree itself, made read-only and runnable like the folders in
    // it.
    for (const char* inner : {"Library/icons", "Library", ""})
        std::filesystem::permissions(tree / inner, readOnly | runnable);

    // Under 022 the expected modes are the source's own plus owner write: the folders and the
    // program go from 0555 to 0755, and the icon goes from 0444 to 0644.
    const ScopedUmask mask(022);
    const std::filesystem::path root = folder.path() / "device";
    // root does not exist yet; the copy makes it.
    installDeviceTree(tree, root);
    const perms folderModes = perms::owner_all | perms::group_read | perms::group_exec |
                              perms::others_read | perms::others_exec;
    EXPECT_EQ(modesOf(root / "Library"), folderModes);
    EXPECT_EQ(modesOf(root / "Library/icons"), folderModes);
    EXPECT_EQ(modesOf(root / "Library/program"), folderModes);
    EXPECT_EQ(modesOf(root / "Library/icons/home"),
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    std::ifstream icon(root / "Library/icons/home");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(icon), {}), "icon");

    // Whatever the umask, the user may write them.
    const std::filesystem::path again = folder.path() / "again";
    // Unlike the first root, this one exists before the copy.
    std::filesystem::create_directory(again);
    // Nested inside mask, so it is destroyed first and puts 022 back, and then mask restores the
    // runner's own. With every bit masked, the copy still gives the owner read and write, plus
    // exec on folders: 0700 and 0600 here.
    const ScopedUmask strict(0777);
    installDeviceTree(tree, again);
    EXPECT_EQ(modesOf(again / "Library"), perms::owner_all);
    EXPECT_EQ(modesOf(again / "Library/icons/home"), perms::owner_read | perms::owner_write);

    // Gives owner write back to the source folders; without it, the entries in them could not be
    // removed afterwards.
    for (const char* inner : {"", "Library", "Library/icons"})
        std::filesystem::permissions(tree / inner, perms::owner_all);
}

TEST(InstallationTest, ACopyThatFailsNamesWhatItWasMaking) {
    const TemporaryFolder folder;
    const std::filesystem::path tree = folder.path() / "tree";
    std::filesystem::create_directories(tree / "Library/icons");
    const std::filesystem::path root = folder.path() / "device";
    std::filesystem::create_directories(root);
    // A file named Library stands where the copy makes a folder, so the failure names root/Library
    // with file_exists.
    std::ofstream(root / "Library") << "in the way";
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    struct Case {
        std::filesystem::path root;
        std::filesystem::path named;
        std::errc reason;
    };
    const Case cases[] = {
        {root, root / "Library", std::errc::file_exists},
        {file / "device", file / "device", std::errc::not_a_directory},
    };
    const auto failureIn =
        [&tree](const std::filesystem::path& deviceRoot) -> std::optional<std::string> {
        try {
            installDeviceTree(tree, deviceRoot);
        } catch (const std::filesystem::filesystem_error& failure) {
            // Path and reason are joined into one string, so one comparison checks both; nullopt
            // means the copy succeeded.
            return failure.path1().string() + ": " + failure.code().message();
        }
        return std::nullopt;
    };
    for (const Case& test : cases) {
        EXPECT_EQ(failureIn(test.root),
                  test.named.string() + ": " + std::make_error_code(test.reason).message());
    }

    // A disk that fills part of the way through a file tells the system's
    // reason, as a write past the largest file a process may write shows it.
    std::ofstream(tree / "Library/large") << std::string(100000, '.');
    const std::optional<std::string> full = inChildProcess([&] {
        // 4096 bytes is below the 100000-byte file, so the copy of large stops part of the way
        // through.
        constexpr rlim_t kLargestFile = 4096;
        const rlimit limit{kLargestFile, kLargestFile};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        return failureIn(folder.path() / "full");
    });
    // "File too large" is EFBIG's message, and the path named is the file being written.
    EXPECT_EQ(full, (folder.path() / "full/Library/large").string() + ": File too large");
}

}  // namespace
}  // namespace sim
