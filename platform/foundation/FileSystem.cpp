/*
 * Maps device paths to host paths below a root by normalising them lexically, and host paths back
 * by taking them relative to the root. exists and createDirectories act on the mapped host path
 * and answer false on errors instead of throwing.
 */
#include "platform/foundation/FileSystem.h"

#include <system_error>
#include <utility>
#include <vector>

namespace foundation {

FileSystem::FileSystem(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path FileSystem::hostPath(std::string_view devicePath) const {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The <= lets the part after the last slash, or the whole string when there is none, be
    // handled; an empty device path maps to the root.
    while (start <= devicePath.size()) {
        size_t end = devicePath.find('/', start);
        if (end == std::string_view::npos)
            end = devicePath.size();
        const std::string_view part = devicePath.substr(start, end - start);
        // Example: "/a/../../b" pushes a, pops it, ignores the second ".." on an empty list, then
        // pushes b, giving root/b.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::filesystem::path result = root_;
    for (const std::string_view part : parts)
        result /= part;
    return result;
}

std::string FileSystem::devicePath(const std::filesystem::path& hostPath) const {
    const std::filesystem::path below = hostPath.lexically_relative(root_);
    // A path outside the root starts with "..", and one that cannot be related to the root gives
    // an empty result; both come back unchanged.
    if (below.empty() || *below.begin() == "..")
        return hostPath.string();
    // The root itself comes out as "." and maps to "/".
    return below == "." ? "/" : "/" + below.string();
}

bool FileSystem::exists(std::string_view devicePath) const {
    std::error_code error;
    return std::filesystem::exists(hostPath(devicePath), error);
}

bool FileSystem::createDirectories(std::string_view devicePath) const {
    const std::filesystem::path path = hostPath(devicePath);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Success is judged by a folder existing afterwards, so one already present counts as success
    // and a file at that path fails.
    return std::filesystem::is_directory(path, error);
}

}  // namespace foundation
