#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "fuzz/ScratchFolder.h"
#include "sim/CommandLine.h"
#include "sim/ScenarioParser.h"

namespace {

// A run plays at most this much virtual time and this many commands, so that
// it takes milliseconds: a long wait costs the fuzzer many runs and finds
// nothing that a short one does not.
constexpr double kVirtualSecondsBudget = 20;
constexpr std::size_t kCommandsBudget = 64;

// The most a command moves the clock on; an `at` counts as far as its time.
double secondsTaken(const sim::ScenarioCommand& command) {
    switch (command.kind) {
        case sim::CommandKind::wait:
        case sim::CommandKind::at:
        case sim::CommandKind::hold:
            return std::fabs(command.number(0));
        case sim::CommandKind::tilt:
            return std::fabs(command.number(1));
        default:
            return 0;
    }
}

// A scenario that reads is played only within the budgets, and never with a
// picture, which would be written wherever the scenario names it.
bool isWorthPlaying(const sim::Scenario& scenario) {
    if (scenario.commands.size() > kCommandsBudget)
        return false;
    double seconds = 0;
    for (const sim::ScenarioCommand& command : scenario.commands) {
        if (command.kind == sim::CommandKind::snapshot)
            return false;
        seconds += secondsTaken(command);
    }
    return seconds <= kVirtualSecondsBudget;
}

// A scenario file and the device it is played on, remade for each run.
class PlayFolder {
  public:
    PlayFolder() : folder_("quillet-fuzz-scenario") {
        std::filesystem::create_directories(folder_.path());
    }

    std::filesystem::path scenario() const { return folder_.path() / "fuzzed.scn"; }
    // The device must be made in a new folder, so each run removes it.
    std::filesystem::path deviceRoot() const { return folder_.path() / "device"; }

  private:
    fuzz::ScratchFolder folder_;
};

}  // namespace

// The bytes become a scenario file that quillet-sim runs on a fresh device.
// Whatever it says, the answer is one of the three exit codes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PlayFolder folder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = sim::ScenarioParser::parse(text, "fuzzed.scn");
    if (const auto* scenario = std::get_if<sim::Scenario>(&parsed);
        scenario && !isWorthPlaying(*scenario))
        return -1;

    {
        std::ofstream file(folder.scenario(), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder.deviceRoot(), ignored);
    std::ostream discarded(nullptr);
    const int exitCode = sim::CommandLine::run(
        {"run", folder.scenario().string(), "--root", folder.deviceRoot().string()}, discarded,
        discarded);
    std::filesystem::remove_all(folder.deviceRoot(), ignored);
    if (exitCode < 0 || exitCode > sim::CommandLine::kUnreadable)
        std::abort();
    return 0;
}
