#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace foundation {

// A fresh empty host folder for each test, removed afterwards.
class TemporaryFolderFixture : public ::testing::Test {
  protected:
    const std::filesystem::path& folder() const { return temporary_.path(); }

    // Names of the entries in `path`, sorted.
    static std::vector<std::string> entries(const std::filesystem::path& path);

    static void writeBytes(const std::filesystem::path& path, std::string_view bytes);
    static std::string readBytes(const std::filesystem::path& path);

  private:
    TemporaryFolder temporary_;
};

}  // namespace foundation
