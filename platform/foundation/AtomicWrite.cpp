#include "platform/foundation/AtomicWrite.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace foundation {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The longest name a file in `folder` may have.
std::size_t longestNameIn(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// A hidden name beside `name` that ends in `suffix`, cut short where `name`
// would take it past the folder's longest name: a name as long as the
// folder takes must still be writable.
std::string temporaryName(const std::string& name, const std::string& suffix, std::size_t longest) {
    const std::size_t room = longest - 1 - suffix.size();
    return "." + name.substr(0, room) + suffix;
}

// Opens a new file beside `path` under a name no other writer uses, and
// answers its descriptor, or -1 with errno set.
int createBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter = 0;
    const std::size_t longest = longestNameIn(path.parent_path());
    // A name left by an earlier process with the same identifier is passed
    // over.
    constexpr int kAttempts = 100;
    for (int attempt = 0;; ++attempt) {
        temporary = path.parent_path() / temporaryName(path.filename().string(),
                                                       ".tmp-" + std::to_string(getpid()) + "-" +
                                                           std::to_string(counter++),
                                                       longest);
        const int file =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST || attempt + 1 == kAttempts)
            return file;
    }
}

std::error_code writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary;
    const int file = createBeside(path, temporary);
    if (file < 0)
        return lastError();
    std::error_code error = writeAll(file, bytes);
    if (::close(file) != 0 && !error)
        error = lastError();
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = lastError();
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

}  // namespace foundation
