#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include <unistd.h>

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

// In memory where the host allows, as each run makes a device.
std::filesystem::path workFolder() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory(memory, error)
                                             ? memory
                                             : std::filesystem::temp_directory_path();
    std::random_device random;
    return folder /
           ("quillet-fuzz-scenario-" + std::to_string(getpid()) + "-" + std::to_string(random()));
}

class WorkFolder {
  public:
    WorkFolder() : path_(workFolder()) { std::filesystem::create_directories(path_); }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    std::filesystem::path scenario() const { return path_ / "fuzzed.scn"; }
    // Removed before each run: the device must be made in a new folder.
    std::filesystem::path deviceRoot() const { return path_ / "device"; }

  private:
    std::filesystem::path path_;
};

}  // namespace

// The bytes become a scenario file that quillet-sim runs on a fresh device.
// Whatever it says, the answer is one of the three exit codes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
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
