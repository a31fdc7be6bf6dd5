#pragma once

#include <string_view>
#include <vector>

#include "sim/ScenarioCommand.h"

namespace sim {

// What an argument of a command must be.
enum class ArgumentKind {
    seconds,        // a number not below 0
    number,         // any number
    count,          // a whole number not below 0
    countOrChoice,  // a whole number, or one of the choices
    word,           // a text, in quotes when it has blanks
    choice,         // one of the choices
    value,          // a setting's value
    picture,        // a file name ending in ".png"
    names,          // any number of texts, to the end of the line
    force,          // optionally, the word "force" and a number
};

struct ArgumentSyntax {
    ArgumentKind kind;
    // What a reader is told was expected, as "a number of seconds".
    std::string_view expected;
    std::vector<std::string_view> choices = {};
};

// How one command is written: its name (one or two words), its arguments,
// and whether it acts on a home screen that has booted.
struct CommandSyntax {
    std::string_view name;
    CommandKind kind;
    std::vector<ArgumentSyntax> arguments;
    bool needsBoot = false;
};

// Every command of the scenario language, `model` aside.
const std::vector<CommandSyntax>& commandSyntaxes();

// The syntax named by `first` and, for two-word names, `second`; nullptr when
// none is.
const CommandSyntax* findCommandSyntax(std::string_view first, std::string_view second);

// Whether the command is a check (`expect ...`): it changes nothing and
// shows only when it fails.
bool isCheck(CommandKind kind);

// The names a first word can be followed by ("set", "remove", ... for
// "file"); empty when the first word names a command on its own or none.
std::vector<std::string_view> secondWordsOf(std::string_view first);

}  // namespace sim
