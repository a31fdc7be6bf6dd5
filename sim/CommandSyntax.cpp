/*
 * The scenario language's command table, built once on first use and searched by linear scans. The
 * parser looks a command up by its first one or two words. It checks the arguments against each
 * ArgumentSyntax, whose `expected` text is what an error message shows. `needsBoot` marks the
 * commands that act on a booted home screen. isCheck and secondWordsOf derive their answers from
 * the names in the same table, so adding a row is enough to extend all three.
 */
#include "sim/CommandSyntax.h"

namespace sim {

namespace {

// kSeconds and kTime accept the same kind and differ only in what an error message says was
// expected.
const ArgumentSyntax kSeconds{ArgumentKind::seconds, "a number of seconds"};
const ArgumentSyntax kTime{ArgumentKind::seconds, "a time in seconds"};
// kPosition counts from 0 along the row. kRowIndex is any whole number not below 0.
const ArgumentSyntax kPosition{ArgumentKind::count, "a position in the row (0, 1, ...)"};
const ArgumentSyntax kRowIndex{ArgumentKind::count, "a whole number"};
const ArgumentSyntax kKey{ArgumentKind::word, "a settings key"};
// The `expected` text doubles as the list of value forms the parser accepts, shown when a value
// cannot be read.
const ArgumentSyntax kValue{ArgumentKind::value,
                            "a value (1.5, 7, true, false, \"text\", [A, B] or [])"};
const ArgumentSyntax kTitle{ArgumentKind::word, "a screen title in double quotes"};
const ArgumentSyntax kText{ArgumentKind::word, "a text in double quotes"};
const ArgumentSyntax kX{ArgumentKind::number, "an x coordinate"};
const ArgumentSyntax kY{ArgumentKind::number, "a y coordinate"};

// Names must be unique. Lookups return the first match, and secondWordsOf lists the second words
// in this order.
std::vector<CommandSyntax> makeSyntaxes() {
    return {
        {"fresh", CommandKind::fresh, {}},
        {"file set", CommandKind::fileSet, {kKey, kValue}},
        {"file remove", CommandKind::fileRemove, {kKey}},
        {"file delete", CommandKind::fileDelete, {}},
        {"file garbage", CommandKind::fileGarbage, {}},
        {"boot", CommandKind::boot, {}},
        {"wait", CommandKind::wait, {kSeconds}},
        {"at", CommandKind::at, {kTime}},
        {"notify", CommandKind::notify, {{ArgumentKind::word, "a notification name"}}},
        {"install",
         CommandKind::install,
         {{ArgumentKind::word, "a bundle identifier"},
          {ArgumentKind::word, "a display name in double quotes"}},
         true},
        {"launch", CommandKind::launch, {{ArgumentKind::word, "a bundle identifier"}}, true},
        {"home", CommandKind::home, {}, true},
        {"lock", CommandKind::lock, {}, true},
        {"unlock", CommandKind::unlock, {}, true},
        {"app push", CommandKind::appPush, {kTitle}, true},
        {"app present", CommandKind::appPresent, {kTitle}, true},
        {"app present-nav", CommandKind::appPresentNavigation, {kTitle}, true},
        {"finger on", CommandKind::fingerOn, {}, true},
        {"finger off", CommandKind::fingerOff, {}, true},
        {"sensor", CommandKind::sensor, {{ArgumentKind::count, "a sensor event number"}}, true},
        {"tap-sensor", CommandKind::tapSensor, {}, true},
        {"tilt",
         CommandKind::tilt,
         {{ArgumentKind::number, "a rotation rate in rad/s"}, kSeconds},
         true},
        {"click", CommandKind::click, {}, true},
        {"double-click", CommandKind::doubleClick, {}, true},
        {"hold", CommandKind::hold, {kSeconds}, true},
        {"double-tap", CommandKind::doubleTap, {}, true},
        {"button down", CommandKind::buttonDown, {}, true},
        {"button up", CommandKind::buttonUp, {}, true},
        {"swipe begin", CommandKind::swipeBegin, {kX, kY}, true},
        {"swipe move",
         CommandKind::swipeMove,
         {kX, kY, {ArgumentKind::force, "\"force\" and a number"}},
         true},
        {"swipe end", CommandKind::swipeEnd, {}, true},
        {"swipe cancel", CommandKind::swipeCancel, {}, true},
        {"touch", CommandKind::touch, {kPosition}, true},
        {"touch-down", CommandKind::touchDown, {kPosition}, true},
        {"touch-up", CommandKind::touchUp, {kPosition}, true},
        {"settings set", CommandKind::settingsSet, {kKey, kValue}},
        {"settings get", CommandKind::settingsGet, {kKey}},
        {"modules move", CommandKind::modulesMove, {kRowIndex, kRowIndex, kRowIndex, kRowIndex}},
        {"modules open", CommandKind::modulesOpen, {kRowIndex}},
        {"favorites move",
         CommandKind::favoritesMove,
         {kRowIndex, kRowIndex, kRowIndex, kRowIndex}},
        {"expect log", CommandKind::expectLog, {kText}},
        {"expect no-log", CommandKind::expectNoLog, {kText}},
        {"expect effect", CommandKind::expectEffect, {kText}},
        {"expect no-effect", CommandKind::expectNoEffect, {kText}},
        {"expect sound",
         CommandKind::expectSound,
         {{ArgumentKind::count, "a system sound number"}}},
        {"expect no-sound", CommandKind::expectNoSound, {}},
        {"expect row", CommandKind::expectRow, {{ArgumentKind::names, "indicator names"}}, true},
        {"expect selected",
         CommandKind::expectSelected,
         {{ArgumentKind::countOrChoice, "a position in the row or none", {"none"}}},
         true},
        {"expect state",
         CommandKind::expectState,
         {{ArgumentKind::choice, "down, presenting or showing", {"down", "presenting", "showing"}}},
         true},
        {"expect style",
         CommandKind::expectStyle,
         {{ArgumentKind::choice, "tilt, drag or touch", {"tilt", "drag", "touch"}}},
         true},
        {"expect front",
         CommandKind::expectFront,
         {{ArgumentKind::word, "a bundle identifier or home"}},
         true},
        {"expect screen", CommandKind::expectScreen, {kTitle}, true},
        {"expect setting", CommandKind::expectSetting, {kKey, kValue}},
        {"expect no-setting", CommandKind::expectNoSetting, {kKey}},
        {"expect stack",
         CommandKind::expectStack,
         {{ArgumentKind::count, "a number of stacked rows"}},
         true},
        {"print", CommandKind::print, {}},
        {"snapshot",
         CommandKind::snapshot,
         {{ArgumentKind::picture, "a picture file name ending in .png"}}},
    };
}

// "expect log" gives "expect". A name without a blank is returned whole, since substr stops at the
// end.
std::string_view firstWordOf(std::string_view name) {
    return name.substr(0, name.find(' '));
}

}  // namespace

const std::vector<CommandSyntax>& commandSyntaxes() {
    // A function-local static is built once, on the first call, and C++ guarantees that first
    // build is safe even from several threads.
    static const std::vector<CommandSyntax> syntaxes = makeSyntaxes();
    return syntaxes;
}

// For a one-word name, `second` is ignored, so ("wait", "5") finds wait. For a two-word name both
// words must match, so ("swipe", "") finds nothing. A first word of "tap" skips "tap-sensor",
// because a name without a blank must equal `first` exactly.
const CommandSyntax* findCommandSyntax(std::string_view first, std::string_view second) {
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        const std::string_view name = syntax.name;
        // Most names differ at once; only a name that begins so is taken apart.
        if (!name.starts_with(first))
            continue;
        const std::size_t blank = name.find(' ');
        if (blank == std::string_view::npos
                ? name == first
                : name.substr(0, blank) == first && name.substr(blank + 1) == second)
            return &syntax;
    }
    return nullptr;
}

// Reports on the first row of that kind, judged by whether its name starts with "expect". A kind
// with no row in the table is not a check.
bool isCheck(CommandKind kind) {
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        if (syntax.kind == kind)
            return firstWordOf(syntax.name) == "expect";
    }
    return false;
}

// "file" gives set, remove, delete, garbage. "app" gives push, present, present-nav. A one-word
// command such as "wait" gives an empty list.
std::vector<std::string_view> secondWordsOf(std::string_view first) {
    std::vector<std::string_view> words;
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        const std::string_view name = syntax.name;
        // The size test comes first, so the character right after `first` is always in range.
        // Requiring a blank there keeps "touch" from matching "touch-down".
        if (name.size() > first.size() && name[first.size()] == ' ' && name.starts_with(first))
            words.push_back(name.substr(first.size() + 1));
    }
    // The views point into the table's string literals, which last for the whole program.
    return words;
}

}  // namespace sim
