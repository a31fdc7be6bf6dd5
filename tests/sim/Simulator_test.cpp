#include "sim/Simulator.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario/ScenarioParser.h"
#include "sim/scenario/ScenarioPlayer.h"
#include "tests/support/InChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

using std::filesystem::perms;

std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries.push_back(entry.path());
    return entries;
}

TEST(SimulatorTest, ATemporaryDeviceFolderIsNewAndItsOwnersAlone) {
    const TemporaryFolder chosen;
    const ScopedEnvironment tmpdir("TMPDIR", chosen.path().string());
    {
        Simulator simulator;
        const std::filesystem::path root = simulator.device().root();
        EXPECT_EQ(root.parent_path(), chosen.path());
        EXPECT_TRUE(root.filename().string().starts_with("quillet-sim-")) << root;
        EXPECT_EQ(std::filesystem::status(root).permissions(), perms::owner_all);
        EXPECT_TRUE(std::filesystem::exists(
            root / "Library/MobileSubstrate/DynamicLibraries/Quillet.plist"));
    }
    EXPECT_TRUE(entriesOf(chosen.path()).empty());
    // A device made while another lives, as a test may make one, leaves
    // neither folder behind.
    {
        const Simulator first;
        { const Simulator second; }
        const Simulator third;
    }
    EXPECT_TRUE(entriesOf(chosen.path()).empty());
}

TEST(SimulatorTest, MemoryThatCannotHoldTheDeviceGivesWayToTheDisk) {
    const ScopedEnvironment tmpdir("TMPDIR", std::nullopt);
    const TemporaryFolder folder;
    // So deep that a device folder can be made in it, but the paths of the
    // tree's deeper files there would be longer than the system takes: the
    // copy fails part of the way.
    const std::size_t depth = PATH_MAX - 1 - std::string("/quillet-sim-XXXXXX/var/mobile").size();
    std::filesystem::path deep = folder.path();
    while (deep.string().size() + 1 < depth)
        deep /= std::string(std::min<std::size_t>(200, depth - deep.string().size() - 1), 'd');
    std::filesystem::create_directories(deep);
    for (const std::filesystem::path& memory : {folder.path() / "missing", deep}) {
        SimulatorOptions options;
        options.memoryFolder = memory;
        Simulator simulator(options);
        EXPECT_EQ(simulator.device().root().parent_path(), "/tmp") << memory.string().size();
        EXPECT_TRUE(std::filesystem::exists(
            simulator.device().root() / "Library/MobileSubstrate/DynamicLibraries/Quillet.plist"));
        // The attempt in memory is gone.
        std::error_code missing;
        EXPECT_EQ(std::filesystem::directory_iterator(memory, missing),
                  std::filesystem::directory_iterator());
    }
}

// Plays a scenario in a child process that, once it has made its device,
// can no longer remove it: as root it becomes nobody, else it takes the
// writing of a folder away from itself. What the run printed on its
// standard error comes back.
std::optional<std::string> playUnremovably(const std::filesystem::path& temporary) {
    return inChildProcess([&]() -> std::optional<std::string> {
        setenv("TMPDIR", temporary.c_str(), 1);
        std::ostringstream out;
        std::ostringstream errors;
        {
            const Scenario scenario =
                std::get<Scenario>(ScenarioParser::parse("boot\n", "left.scn"));
            ScenarioPlayer player(scenario, PlayOptions{}, out, errors);
            player.play();
            const bool locked =
                geteuid() == 0
                    ? setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                    : chmod((player.device().root() / "Library").c_str(), 0500) == 0;
            if (!locked)
                return std::nullopt;
        }
        return errors.str();
    });
}

TEST(SimulatorTest, ADeviceFolderThatCannotBeRemovedIsLeftAndToldOf) {
    const TemporaryFolder temporary;
    const std::optional<std::string> told = playUnremovably(temporary.path());
    const std::vector<std::filesystem::path> left = entriesOf(temporary.path());
    if (left.size() == 1 && std::filesystem::exists(left[0] / "Library"))
        std::filesystem::permissions(left[0] / "Library", perms::owner_all);
    ASSERT_TRUE(told) << "the child could not give up its rights";
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(*told, "quillet-sim: left " + left[0].string() + ": Permission denied\n");
}

}  // namespace
}  // namespace sim
