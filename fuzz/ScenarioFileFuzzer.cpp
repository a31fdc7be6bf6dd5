#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "fuzz/ScratchFolder.h"
#include "sim/process/CommandLine.h"
#include "sim/scenario/ScenarioParser.h"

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

// A scenario file, the device it is played on when the run names one, and
// the folder its pictures go to when it writes them, remade for each run.
class PlayFolder {
  public:
    PlayFolder() : folder_("quillet-fuzz-scenario") {
        std::filesystem::create_directories(folder_.path());
    }

    std::filesystem::path scenario() const { return folder_.path() / "fuzzed.scn"; }
    // The device must be made in a new folder, so each run removes it.
    std::filesystem::path deviceRoot() const { return folder_.path() / "device"; }
    std::filesystem::path frames() const { return folder_.path() / "frames"; }

  private:
    fuzz::ScratchFolder folder_;
};

const PlayFolder& playFolder() {
    static const PlayFolder folder;
    return folder;
}

// How a run is played, taken from its bytes so that it plays the same way
// again: half the runs make their device in a temporary folder of the
// simulator's own, and one in eight writes pictures.
std::vector<std::string> argumentsFor(std::string_view text, const PlayFolder& folder) {
    std::vector<std::string> arguments{"run", folder.scenario().string()};
    const std::size_t choice = std::hash<std::string_view>{}(text);
    if (choice % 2 == 0)
        arguments.insert(arguments.end(), {"--root", folder.deviceRoot().string()});
    if (choice / 2 % 8 == 0)
        arguments.insert(arguments.end(), {"--frames", folder.frames().string()});
    return arguments;
}

// A character a terminal would not show as itself, by ICU's tables of
// Unicode's properties rather than the simulator's own, so that the check
// does not share the faults of what it checks: the controls, the format
// characters, line and paragraph separators, surrogates and the code points
// meant to be ignored where not understood.
bool isInvisible(UChar32 codePoint) {
    switch (u_charType(codePoint)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SURROGATE:
            return true;
        default:
            return u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

// Everything quillet-sim prints reaches a terminal escaped: lines of valid
// UTF-8 with no invisible character.
bool isPrintable(std::string_view printed) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(printed.data());
    const auto length = static_cast<std::int32_t>(printed.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, at, length, codePoint);
        if (codePoint < 0 || (codePoint != '\n' && isInvisible(codePoint)))
            return false;
    }
    return true;
}

}  // namespace

// The bytes become a scenario file that quillet-sim runs on a fresh device.
// Whatever it says, the answer is one of the three exit codes, and all it
// prints is printable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlayFolder& folder = playFolder();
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
    std::ostringstream out;
    std::ostringstream errors;
    const int exitCode = sim::CommandLine::run(argumentsFor(text, folder), out, errors);
    std::filesystem::remove_all(folder.deviceRoot(), ignored);
    if (exitCode < 0 || exitCode > sim::CommandLine::kUnreadable)
        std::abort();
    if (!isPrintable(out.str()) || !isPrintable(errors.str()))
        std::abort();
    return 0;
}
