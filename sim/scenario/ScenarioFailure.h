#pragma once

#include <optional>
#include <string>

namespace sim {

// Why a command of a scenario failed. A check that does not hold says what
// it found instead, and the recent log is shown with it; a command that
// cannot be carried out says why.
struct ScenarioFailure {
    enum class Kind { check, command };

    Kind kind = Kind::command;
    std::string text;

    static ScenarioFailure found(std::string text) { return {Kind::check, std::move(text)}; }
    static ScenarioFailure because(std::string text) { return {Kind::command, std::move(text)}; }
};

// What a command came to: nothing when it went as asked.
using Outcome = std::optional<ScenarioFailure>;

}  // namespace sim
