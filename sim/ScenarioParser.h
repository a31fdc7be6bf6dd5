#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/CommandSyntax.h"
#include "sim/ScenarioCommand.h"
#include "sim/ScenarioTokenizer.h"

namespace sim {

// A line that could not be read: its number (from 1), its text, and what was
// expected where reading stopped.
struct ParseError {
    int line = 0;
    std::string text;
    std::string expected;
};

// Reads a whole scenario before any of it runs, so that a line it cannot
// read stops the run before the device starts.
class ScenarioParser {
  public:
    static std::variant<Scenario, ParseError> parse(std::string_view text, std::string name);

  private:
    explicit ScenarioParser(std::string name);

    // Each answers what was expected when the line cannot be read.
    std::optional<std::string> readLine(int number, std::string_view line);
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
    // Where the clock stands after the commands read so far, in seconds.
    double clock_ = 0;
};

}  // namespace sim
