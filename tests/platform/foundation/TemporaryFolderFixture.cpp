/*
 * Implements the fixture's file helpers: listing a folder in sorted order, writing raw bytes over
 * a file, and reading a whole file back as bytes.
 */
#include "tests/platform/foundation/TemporaryFolderFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace foundation {

std::vector<std::string> TemporaryFolderFixture::entries(const std::filesystem::path& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting makes listings comparable to fixed vectors.
    std::sort(names.begin(), names.end());
    return names;
}

void TemporaryFolderFixture::writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Being an ASSERT inside a void helper, a failure returns only from this helper, not from the
    // calling test.
    ASSERT_TRUE(out.good()) << path;
}

std::string TemporaryFolderFixture::readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace foundation
