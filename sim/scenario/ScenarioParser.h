#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device/Time.h"
#include "sim/scenario/CommandSyntax.h"
#include "sim/scenario/ScenarioCommand.h"
#include "sim/scenario/ScenarioTokenizer.h"

namespace sim {

// A line that could not be read: its number (from 1), its text, and what was
// expected where reading stopped; or, for a line longer than a line may be,
// only its number.
struct ParseError {
    int line = 0;
    std::string text;
    std::string expected;
    bool tooLong = false;
};

// Reads a whole scenario before any of it runs, so that a line it cannot
// read stops the run before the device starts.
class ScenarioParser {
  public:
    // Takes each command as it is read; reading stops when it answers false.
    using CommandReceiver = std::function<bool(ScenarioCommand& command)>;

    // The longest line, in bytes, without its line break: far more than any
    // command needs, and short enough to quote in a message.
    static constexpr std::size_t kLongestLine = 4096;

    static std::variant<Scenario, ParseError> parse(std::string_view text, std::string name);
    // Reads `text` as parse() does, handing each command to `receive` in
    // place of keeping it: the scenario it answers has no commands. A long
    // scenario is read once so, then again as it plays, so that only the
    // command at hand is kept.
    static std::variant<Scenario, ParseError> read(std::string_view text,
                                                   std::string name,
                                                   const CommandReceiver& receive);

  private:
    explicit ScenarioParser(std::string name);

    // Each answers what was expected when the line cannot be read. A line
    // with a command leaves it in `command`.
    std::optional<std::string> readLine(int number,
                                        std::string_view line,
                                        std::optional<ScenarioCommand>& command);
    std::optional<std::string> readModel(const std::vector<ScenarioToken>& tokens);
    std::optional<std::string> readCommand(const CommandSyntax& syntax,
                                           const std::vector<ScenarioToken>& tokens,
                                           std::size_t first,
                                           ScenarioCommand& command);
    std::optional<std::string> checkOrder(const CommandSyntax& syntax);
    // Follows the clock through the commands that move it; what was expected
    // when a command would take it past kClockLimit.
    std::optional<std::string> advanceClock(const ScenarioCommand& command);

    Scenario scenario_;
    bool sawCommand_ = false;
    bool booted_ = false;
    // Where the clock stands after the commands read so far, counted as the
    // device counts it.
    device::Nanoseconds clock_ = 0;
};

}  // namespace sim
