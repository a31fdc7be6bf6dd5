#include "sim/process/Installation.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/foundation/AtomicWrite.h"

namespace sim {

namespace {

// An installed quillet-sim sits in PREFIX/bin, its device tree in PREFIX/share.
std::filesystem::path installedTreeFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path().parent_path() / QUILLET_INSTALLED_DEVICE_ROOT;
}

// The umask: what a new file of this process keeps of the modes asked for.
mode_t fileModeMask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The modes a new file of the user who runs the device gets for `original`,
// whatever the installed tree's own (a package manager's store is
// read-only): what the umask leaves of everyone's, and always the owner's
// reading and writing. Folders and programs may also be entered or run.
std::filesystem::perms freshModes(const std::filesystem::file_status& original, mode_t mask) {
    using std::filesystem::perms;
    constexpr perms runnable = perms::owner_exec | perms::group_exec | perms::others_exec;
    const bool entered = std::filesystem::is_directory(original) ||
                         (original.permissions() & runnable) != perms::none;
    const mode_t everyone = entered ? 0777 : 0666;
    const mode_t owner = entered ? S_IRWXU : S_IRUSR | S_IWUSR;
    return static_cast<perms>((everyone & ~mask) | owner);
}

// A failure names what was being made, not the tree, which is only read.
[[noreturn]] void cannotMake(const std::filesystem::path& made, std::error_code error) {
    throw std::filesystem::filesystem_error("cannot make", made, error);
}

// The standard library's copy tells a disk that fills part of the way
// through a file as an input/output error; this tells the system's reason.
std::error_code copyFile(const std::filesystem::path& original, const std::filesystem::path& made) {
    std::ifstream in(original, std::ios::binary);
    if (!in)
        return {errno, std::generic_category()};
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return foundation::writeAtomically(made, bytes);
}

// One file or folder of the tree at `made`.
void installEntry(const std::filesystem::directory_entry& entry,
                  const std::filesystem::path& made,
                  mode_t mask) {
    std::error_code error;
    const std::filesystem::file_status original = entry.status(error);
    if (!error && std::filesystem::is_directory(original))
        std::filesystem::create_directory(made, error);
    else if (!error)
        error = copyFile(entry.path(), made);
    if (!error)
        std::filesystem::permissions(made, freshModes(original, mask), error);
    if (error)
        cannotMake(made, error);
}

}  // namespace

std::filesystem::path deviceTreeFolder() {
    std::error_code error;
    const std::filesystem::path installed = installedTreeFolder();
    if (!installed.empty() && std::filesystem::is_directory(installed, error))
        return installed;
    const std::filesystem::path staged = QUILLET_STAGED_DEVICE_ROOT;
    if (std::filesystem::is_directory(staged, error))
        return staged;
    throw std::runtime_error("no device files found in " + installed.string() + " nor in " +
                             staged.string() + "; build or install the project first");
}

void installDeviceTree(const std::filesystem::path& tree, const std::filesystem::path& deviceRoot) {
    const mode_t mask = fileModeMask();
    std::error_code error;
    std::filesystem::create_directories(deviceRoot, error);
    if (error)
        cannotMake(deviceRoot, error);
    std::filesystem::recursive_directory_iterator entry(
        tree, std::filesystem::directory_options::follow_directory_symlink, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error))
        installEntry(*entry, deviceRoot / entry->path().lexically_relative(tree), mask);
    if (error)
        cannotMake(deviceRoot, error);
}

}  // namespace sim
