#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace foundation {

// Writes `bytes` to `path` by way of a new file in the same folder, made as
// any new file is (its permissions 0666 less the umask) and then renamed over
// `path`: a link at `path` is replaced, never written through, and a write
// that fails leaves nothing behind. The system's reason when it fails.
std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace foundation
