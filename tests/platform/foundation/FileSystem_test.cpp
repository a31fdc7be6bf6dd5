/*
 * Checks how FileSystem maps between device paths and host paths under a root folder. Device paths
 * are normalised: "." and repeated slashes are dropped, and ".." is resolved without ever rising
 * above the root. Host paths below the root map back to device paths, while paths outside it come
 * back unchanged. exists and createDirectories are then tried against a real temporary folder.
 */
#include "platform/foundation/FileSystem.h"

#include <gtest/gtest.h>

#include "tests/platform/foundation/TemporaryFolderFixture.h"

namespace foundation {
namespace {

TEST(FileSystemTest, MapsDevicePathsBelowRoot) {
    const FileSystem fileSystem("/host/device");
    // Relative paths are taken from the root, and ".." at the root stays there, so
    // "/../../etc/passwd" lands at /host/device/etc/passwd.
    const std::pair<std::string_view, std::string> cases[] = {
        {"/var/mobile/Library", "/host/device/var/mobile/Library"},
        {"var/mobile", "/host/device/var/mobile"},
        {"/", "/host/device"},
        {"", "/host/device"},
        {"/a/./b//c/", "/host/device/a/b/c"},
        {"/a/../b", "/host/device/b"},
        {"/a/..b/...", "/host/device/a/..b/..."},
        {"/../../etc/passwd", "/host/device/etc/passwd"},
        {"../etc", "/host/device/etc"},
        {"/a/b/../../../..", "/host/device"},
        {"/a/../../b/../..", "/host/device"},
    };
    // Each failure message names the device path that mapped wrongly.
    for (const auto& [devicePath, hostPath] : cases)
        EXPECT_EQ(fileSystem.hostPath(devicePath), hostPath) << devicePath;
}

TEST(FileSystemTest, NamesHostPathsBelowRootByTheirDevicePaths) {
    const FileSystem fileSystem("/host/device");
    const std::pair<std::string, std::string> cases[] = {
        {"/host/device/var/mobile/a.plist", "/var/mobile/a.plist"},
        {"/host/device", "/"},
        {"/host/devices/a", "/host/devices/a"},
        {"/host/a", "/host/a"},
    };
    for (const auto& [hostPath, devicePath] : cases)
        EXPECT_EQ(fileSystem.devicePath(hostPath), devicePath) << hostPath;
}

using FileSystemFolderTest = TemporaryFolderFixture;

TEST_F(FileSystemFolderTest, ExistsAndCreatesFoldersInsideRoot) {
    const FileSystem fileSystem(folder());
    EXPECT_TRUE(fileSystem.exists("/"));
    EXPECT_FALSE(fileSystem.exists("/var/mobile/Library/Preferences"));

    EXPECT_TRUE(fileSystem.createDirectories("/var/mobile/Library/Preferences"));
    EXPECT_TRUE(fileSystem.exists("/var/mobile/Library/Preferences"));
    EXPECT_TRUE(std::filesystem::is_directory(folder() / "var/mobile/Library/Preferences"));
    // Creating folders that already exist still returns true.
    EXPECT_TRUE(fileSystem.createDirectories("/var/mobile/Library/Preferences"));

    writeBytes(folder() / "file", "x");
    // Fails when a component of the path is a regular file.
    EXPECT_FALSE(fileSystem.createDirectories("/file/below"));
}

}  // namespace
}  // namespace foundation
