#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace foundation {

// A fresh empty host folder for each test, removed afterwards.
class TemporaryFolderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return m_folder; }

    // Names of the entries in `path`, sorted.
    static std::vector<std::string> entries(const std::filesystem::path& path);

    static void writeBytes(const std::filesystem::path& path, std::string_view bytes);
    static std::string readBytes(const std::filesystem::path& path);

  private:
    std::filesystem::path m_folder;
};

}  // namespace foundation
