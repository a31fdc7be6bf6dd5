/*
 * Holds the scenario language's command table and answers questions about it: lookup by written
 * words or by kind, the usage line with placeholders, whether a command is a check, and which
 * second words follow a first. makeSyntaxes builds the table once, on the first call of
 * commandSyntaxes(), and every lookup walks it in table order. Shared ArgumentSyntax constants
 * keep the same placeholder and wording wherever an argument recurs.
 */
#include "sim/scenario/CommandSyntax.h"

namespace sim {

namespace {

// kSeconds and kTime both take seconds up to the default maximum, kClockLimit; only the
// placeholder and wording differ, as in "wait S" against "at T".
const ArgumentSyntax kSeconds{ArgumentKind::seconds, "S", "a number of seconds up to 100000"};
const ArgumentSyntax kTime{ArgumentKind::seconds, "T", "a time in seconds up to 100000"};
// The empty choices fill the fourth member so that kTiltLimit lands in maximum, capping a tilt at
// an hour rather than at the clock's limit.
const ArgumentSyntax kTiltSeconds{ArgumentKind::seconds,
                                  "S",
                                  "a number of seconds up to 3600",
                                  {},
                                  kTiltLimit};
// Both are counts, whole numbers from 0: kPosition is an indicator's place in the row (touch,
// touch-down, touch-up), kRowIndex an enabled row of the module manager.
const ArgumentSyntax kPosition{ArgumentKind::count, "N", "a position in the row (0, 1, ...)"};
const ArgumentSyntax kRowIndex{ArgumentKind::count, "N", "a whole number"};
const ArgumentSyntax kKey{ArgumentKind::word, "KEY", "a settings key"};
// Shared by file set, settings set and expect setting, so all three accept the same value forms.
const ArgumentSyntax kValue{ArgumentKind::value, "VALUE",
                            "a value (1.5, 7, true, false, \"text\", [A, B] or [])"};
// The quotes in these placeholders only show the reader how the text is written; the kind is a
// plain word, quoted when it has blanks.
const ArgumentSyntax kTitle{ArgumentKind::word, "\"T\"", "a screen title in double quotes"};
const ArgumentSyntax kText{ArgumentKind::word, "\"TEXT\"", "a text in double quotes"};
const ArgumentSyntax kX{ArgumentKind::number, "X", "an x coordinate"};
const ArgumentSyntax kY{ArgumentKind::number, "Y", "a y coordinate"};
const ArgumentSyntax kIdentifier{ArgumentKind::word, "ID", "a bundle identifier"};
// A row move: from section S1, row R1, to section S2, row R2.
const ArgumentSyntax kMove[] = {{ArgumentKind::count, "S1", "a whole number"},
                                {ArgumentKind::count, "R1", "a whole number"},
                                {ArgumentKind::count, "S2", "a whole number"},
                                {ArgumentKind::count, "R2", "a whole number"}};

// The order here is the order the help lists commands in and the order lookups try them. The
// fourth member, needsBoot, is true for commands that act on a booted home screen; the last, part,
// marks home-button and fingerprint-sensor commands, which a model may lack. Each name is one or
// two words; two-word names share their first word in families: file, app, finger, swipe,
// settings, modules, favorites, expect, button.
std::vector<CommandSyntax> makeSyntaxes() {
    // Hyphenated names such as "tap-sensor" and "double-click" are one word to the lookups, since
    // only a blank splits a name. The entries rely on aggregate order: name, kind, arguments,
    // needsBoot, summary, part for commands, and kind, placeholder, expected, choices, maximum for
    // arguments, so part can only be given after a summary.
    return {
        {"fresh", CommandKind::fresh, {}, false, "no settings file before boot (the default)"},
        {"file set",
         CommandKind::fileSet,
         {kKey, kValue},
         false,
         "write KEY into the settings file directly, no notification"},
        {"file remove",
         CommandKind::fileRemove,
         {kKey},
         false,
         "remove KEY from the settings file"},
        {"file delete", CommandKind::fileDelete, {}, false, "delete the settings file"},
        {"file garbage",
         CommandKind::fileGarbage,
         {},
         false,
         "write the settings file with bytes that are no property list"},
        {"boot", CommandKind::boot, {}, false, "start the home screen: the library loads"},
        {"wait", CommandKind::wait, {kSeconds}, false, "advance the clock by S seconds"},
        {"at", CommandKind::at, {kTime}, false, "advance the clock to T seconds since boot"},
        {"notify",
         CommandKind::notify,
         {{ArgumentKind::word, "NAME", "a notification name"}},
         false,
         "post the Darwin notification NAME from a helper process"},
        {"install",
         CommandKind::install,
         {kIdentifier, {ArgumentKind::word, "\"Name\"", "a display name in double quotes"}},
         false,
         "install an app (before or after boot); not under the identifier of SpringBoard or "
         "the Settings app"},
        {"launch", CommandKind::launch, {kIdentifier}, true, "bring an installed app to the front"},
        {"home", CommandKind::home, {}, true, "the system goes home"},
        {"lock", CommandKind::lock, {}, true, "lock the device"},
        {"unlock", CommandKind::unlock, {}, true, "unlock the device"},
        {"app push",
         CommandKind::appPush,
         {kTitle},
         true,
         "push a screen on the front screen's navigation stack (a plain presented screen has "
         "none)"},
        {"app present", CommandKind::appPresent, {kTitle}, true, "present a plain screen"},
        {"app present-nav",
         CommandKind::appPresentNavigation,
         {kTitle},
         true,
         "present a navigation controller holding one screen"},
        {"app tabs",
         CommandKind::appTabs,
         {{ArgumentKind::names, "\"A\" \"B\" ...", "tab titles"}},
         true,
         "the front app's root becomes a tab bar, one navigation stack per title"},
        {"app tab",
         CommandKind::appTab,
         {{ArgumentKind::count, "N", "a tab number (0, 1, ...)"}},
         true,
         "select tab N of the front app's tab bar (not while a presented screen covers it)"},
        {"finger on",
         CommandKind::fingerOn,
         {},
         true,
         "a finger rests on the sensor (event 1)",
         InputPart::fingerprintSensor},
        {"finger off",
         CommandKind::fingerOff,
         {},
         true,
         "the finger lifts (event 0)",
         InputPart::fingerprintSensor},
        {"sensor",
         CommandKind::sensor,
         {{ArgumentKind::count, "N", "a sensor event number"}},
         true,
         "sensor event N",
         InputPart::fingerprintSensor},
        {"tap-sensor",
         CommandKind::tapSensor,
         {},
         true,
         "finger on, 0.1 s, finger off",
         InputPart::fingerprintSensor},
        {"tilt",
         CommandKind::tilt,
         {{ArgumentKind::number, "RATE", "a rotation rate in rad/s"}, kTiltSeconds},
         true,
         "gyroscope samples at 100 Hz turning at RATE rad/s about y for S seconds"},
        {"click",
         CommandKind::click,
         {},
         true,
         "click the home button: a press, then three release calls (initialButtonUp:, "
         "singlePressUp:, observeAnyPressUp), each a release sound while the row is up",
         InputPart::homeButton},
        {"double-click",
         CommandKind::doubleClick,
         {},
         true,
         "double-click the home button",
         InputPart::homeButton},
        {"triple-click",
         CommandKind::tripleClick,
         {},
         true,
         "triple-click the home button",
         InputPart::homeButton},
        {"hold",
         CommandKind::hold,
         {kSeconds},
         true,
         "hold the home button down for S seconds",
         InputPart::homeButton},
        {"double-tap",
         CommandKind::doubleTap,
         {},
         true,
         "a light double tap on the home button",
         InputPart::homeButton},
        {"button down",
         CommandKind::buttonDown,
         {},
         true,
         "press the home button",
         InputPart::homeButton},
        {"button up",
         CommandKind::buttonUp,
         {},
         true,
         "release the home button",
         InputPart::homeButton},
        {"swipe begin",
         CommandKind::swipeBegin,
         {kX, kY},
         true,
         "a finger lands at the bottom edge (grabber or home indicator)"},
        {"swipe move",
         CommandKind::swipeMove,
         {kX, kY, {ArgumentKind::force, "[force F]", "\"force\" and a number"}},
         true,
         "the swiping finger moves, pressing with force F"},
        {"swipe end", CommandKind::swipeEnd, {}, true, "the swiping finger lifts"},
        {"swipe cancel", CommandKind::swipeCancel, {}, true, "the swipe is cancelled"},
        {"touch", CommandKind::touch, {kPosition}, true, "touch indicator N of the row and lift"},
        {"touch-down", CommandKind::touchDown, {kPosition}, true, "a finger lands on indicator N"},
        {"touch-up", CommandKind::touchUp, {kPosition}, true, "the finger on indicator N lifts"},
        {"settings set",
         CommandKind::settingsSet,
         {kKey, kValue},
         false,
         "the Settings app's row for KEY stores VALUE (its keys below, all but modules)"},
        {"settings get",
         CommandKind::settingsGet,
         {kKey},
         false,
         "print what the getter of the Settings app's row for KEY answers: the stored value as "
         "text, or nothing"},
        {"modules move",
         CommandKind::modulesMove,
         {kMove[0], kMove[1], kMove[2], kMove[3]},
         false,
         "move a row of the module manager (section 0 enabled, 1 disabled)"},
        {"modules open",
         CommandKind::modulesOpen,
         {kRowIndex},
         false,
         "tap enabled module N in the module manager; print the page"},
        {"favorites move",
         CommandKind::favoritesMove,
         {kMove[0], kMove[1], kMove[2], kMove[3]},
         false,
         "move a row of the Favorites page"},
        {"expect log", CommandKind::expectLog, {kText}, false, "a log line containing TEXT"},
        {"expect no-log", CommandKind::expectNoLog, {kText}, false, "no log line containing TEXT"},
        {"expect effect",
         CommandKind::expectEffect,
         {kText},
         false,
         "a system effect containing TEXT"},
        {"expect no-effect",
         CommandKind::expectNoEffect,
         {kText},
         false,
         "no system effect containing TEXT"},
        {"expect sound",
         CommandKind::expectSound,
         {{ArgumentKind::count, "N", "a system sound number"}},
         false,
         "system sound N played since the last sound check"},
        {"expect sounds",
         CommandKind::expectSounds,
         {{ArgumentKind::counts, "N M ...", "system sound numbers"}},
         false,
         "exactly these sounds, in this order, played since the last sound check"},
        {"expect no-sound",
         CommandKind::expectNoSound,
         {},
         false,
         "no sound played since the last sound check"},
        {"expect row",
         CommandKind::expectRow,
         {{ArgumentKind::names, "A B ...", "indicator names"}},
         true,
         "the current row's indicators, left to right (none: an empty row)"},
        {"expect selected",
         CommandKind::expectSelected,
         {{ArgumentKind::countOrChoice, "N|none", "a position in the row or none", {"none"}}},
         true,
         "indicator N of the row is selected / none is"},
        {"expect state",
         CommandKind::expectState,
         {{ArgumentKind::choice,
           "down|presenting|showing",
           "down, presenting or showing",
           {"down", "presenting", "showing"}}},
         true,
         "the row's presentation state"},
        {"expect style",
         CommandKind::expectStyle,
         {{ArgumentKind::choice,
           "tilt|drag|touch",
           "tilt, drag or touch",
           {"tilt", "drag", "touch"}}},
         true,
         "the control style"},
        {"expect front",
         CommandKind::expectFront,
         {{ArgumentKind::word, "ID|home", "a bundle identifier or home"}},
         true,
         "the app in front, or the home screen"},
        {"expect screen",
         CommandKind::expectScreen,
         {kTitle},
         true,
         "the front app's top screen is titled T"},
        {"expect setting",
         CommandKind::expectSetting,
         {kKey, kValue},
         false,
         "the settings file holds KEY with VALUE"},
        {"expect no-setting",
         CommandKind::expectNoSetting,
         {kKey},
         false,
         "the settings file lacks KEY"},
        {"expect stack",
         CommandKind::expectStack,
         {{ArgumentKind::count, "N", "a number of stacked rows"}},
         true,
         "N rows are stacked above the current one"},
        {"print", CommandKind::print, {}, false, "print the overlay's state"},
        {"snapshot",
         CommandKind::snapshot,
         {{ArgumentKind::picture, "FILE.png", "a picture file name ending in .png"}},
         false,
         "draw the screen as it is now into FILE.png"},
    };
}

// Everything before the first blank: "expect row" gives "expect"; "boot" has no blank, find
// answers npos, and substr then takes the whole name.
std::string_view firstWordOf(std::string_view name) {
    return name.substr(0, name.find(' '));
}

}  // namespace

const std::vector<CommandSyntax>& commandSyntaxes() {
    // A function-local static, initialized once on the first call and kept for the program's life,
    // so the pointers findCommandSyntax hands out stay valid.
    static const std::vector<CommandSyntax> syntaxes = makeSyntaxes();
    return syntaxes;
}

std::string usageOf(const CommandSyntax& syntax) {
    // The name, then each placeholder after a blank: "swipe move X Y [force F]"; "fresh" stays
    // alone, having no arguments.
    std::string usage(syntax.name);
    for (const ArgumentSyntax& argument : syntax.arguments)
        usage += " " + std::string(argument.placeholder);
    return usage;
}

const CommandSyntax* findCommandSyntax(std::string_view first, std::string_view second) {
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        const std::string_view name = syntax.name;
        // Most names differ at once; only a name that begins so is taken apart.
        if (!name.starts_with(first))
            continue;
        // With a blank the name is two words and both halves must match exactly; without, the name
        // must equal first and second is ignored. For first "file" and second "set", every "file
        // ..." name passes starts_with but only "file set" matches both halves; first "fi" passes
        // starts_with for "file set" yet fails the half compare.
        const std::size_t blank = name.find(' ');
        if (blank == std::string_view::npos
                ? name == first
                : name.substr(0, blank) == first && name.substr(blank + 1) == second)
            return &syntax;
    }
    // Reached for an unknown command and for a first word that only begins two-word names, as
    // "expect" with an empty second.
    return nullptr;
}

const CommandSyntax* findCommandSyntax(CommandKind kind) {
    // Each kind appears once in the table, so the first match is the only one; a kind with no
    // entry gives nullptr.
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        if (syntax.kind == kind)
            return &syntax;
    }
    return nullptr;
}

bool isCheck(CommandKind kind) {
    const CommandSyntax* syntax = findCommandSyntax(kind);
    // A check is any entry whose name's first word is "expect", so a new expect entry is a check
    // with no other change; a kind with no entry is not one.
    return syntax && firstWordOf(syntax->name) == "expect";
}

std::vector<std::string_view> secondWordsOf(std::string_view first) {
    std::vector<std::string_view> words;
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        const std::string_view name = syntax.name;
        // The blank must follow first directly, and the size test keeps name[first.size()] in
        // range: "app" collects "push", "present", "present-nav", "tabs", "tab", while "ap"
        // collects nothing.
        if (name.size() > first.size() && name[first.size()] == ' ' && name.starts_with(first))
            words.push_back(name.substr(first.size() + 1));
    }
    // In table order; a one-word command such as "boot", or an unknown word, gives an empty list.
    return words;
}

}  // namespace sim
