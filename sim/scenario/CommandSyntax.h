#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/scenario/ScenarioCommand.h"

namespace sim {

// What an argument of a command must be.
// The longest a scenario's clock runs, in seconds (a little over a day):
// no time or duration takes it further. Far enough inside the clock's range
// that no sum overflows, and short enough that the longest legal wait, with
// frames at 60 Hz all the way, plays in seconds.
inline constexpr double kClockLimit = 100'000;
// The longest tilt: an hour of gyroscope samples at 100 Hz.
inline constexpr double kTiltLimit = 3'600;
// How long `tap-sensor` keeps the finger on the sensor.
inline constexpr double kSensorTapLength = 0.1;

enum class ArgumentKind {
    seconds,        // a number from 0 up to the argument's maximum
    number,         // any number
    count,          // a whole number not below 0
    countOrChoice,  // a whole number, or one of the choices
    word,           // a text, in quotes when it has blanks
    choice,         // one of the choices
    value,          // a setting's value
    picture,        // a file name ending in ".png"
    names,          // any number of texts, to the end of the line
    counts,         // one or more whole numbers, to the end of the line
    force,          // optionally, the word "force" and a number
};

struct ArgumentSyntax {
    ArgumentKind kind;
    // How the help shows the argument, as "S".
    std::string_view placeholder;
    // What a reader is told was expected, as "a number of seconds".
    std::string_view expected;
    std::vector<std::string_view> choices = {};
    // The largest number of seconds (seconds only).
    double maximum = kClockLimit;
};

// The part of the device an input is made with, where a model may lack it.
enum class InputPart { none, homeButton, fingerprintSensor };

// How one command is written: its name (one or two words), its arguments,
// whether it acts on a home screen that has booted, what it does in one line
// of the help, and the part of the device it is made with.
struct CommandSyntax {
    std::string_view name;
    CommandKind kind;
    std::vector<ArgumentSyntax> arguments;
    bool needsBoot = false;
    std::string_view summary = {};
    InputPart part = InputPart::none;
};

// Every command of the scenario language, `model` aside.
const std::vector<CommandSyntax>& commandSyntaxes();

// How the command is written with its placeholders: "wait S".
std::string usageOf(const CommandSyntax& syntax);

// The syntax named by `first` and, for two-word names, `second`; nullptr when
// none is.
const CommandSyntax* findCommandSyntax(std::string_view first, std::string_view second);

// The syntax of the command of that kind; nullptr when none is of it.
const CommandSyntax* findCommandSyntax(CommandKind kind);

// Whether the command is a check (`expect ...`): it changes nothing and
// shows only when it fails.
bool isCheck(CommandKind kind);

// The names a first word can be followed by ("set", "remove", ... for
// "file"); empty when the first word names a command on its own or none.
std::vector<std::string_view> secondWordsOf(std::string_view first);

}  // namespace sim
