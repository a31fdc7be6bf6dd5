#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/device/ScreenModel.h"
#include "platform/foundation/Value.h"

namespace sim {

enum class CommandKind {
    fresh,
    fileSet,
    fileRemove,
    fileDelete,
    fileGarbage,
    boot,
    wait,
    at,
    notify,
    install,
    launch,
    home,
    lock,
    unlock,
    appPush,
    appPresent,
    appPresentNavigation,
    appTabs,
    appTab,
    fingerOn,
    fingerOff,
    sensor,
    tapSensor,
    tilt,
    click,
    doubleClick,
    tripleClick,
    hold,
    doubleTap,
    buttonDown,
    buttonUp,
    swipeBegin,
    swipeMove,
    swipeEnd,
    swipeCancel,
    touch,
    touchDown,
    touchUp,
    settingsSet,
    settingsGet,
    modulesMove,
    modulesOpen,
    favoritesMove,
    expectLog,
    expectNoLog,
    expectEffect,
    expectNoEffect,
    expectSound,
    expectSounds,
    expectNoSound,
    expectRow,
    expectSelected,
    expectState,
    expectStyle,
    expectFront,
    expectScreen,
    expectSetting,
    expectNoSetting,
    expectStack,
    print,
    snapshot,
};

// One argument as read: a text (a key, name, identifier, keyword or file), a
// number, a whole number, or a setting's value.
using ScenarioArgument = std::variant<std::string, double, std::uint64_t, foundation::Value>;

// One command of a scenario, its arguments checked against the command's
// syntax, so that each argument has the type the syntax gives it.
struct ScenarioCommand {
    CommandKind kind = CommandKind::print;
    int line = 0;
    // The command as written, without its comment, and the comment.
    std::string text;
    std::string comment;
    std::vector<ScenarioArgument> arguments;

    const std::string& word(std::size_t index) const {
        return std::get<std::string>(arguments.at(index));
    }
    double number(std::size_t index) const { return std::get<double>(arguments.at(index)); }
    std::uint64_t count(std::size_t index) const {
        return std::get<std::uint64_t>(arguments.at(index));
    }
    const foundation::Value& value(std::size_t index) const {
        return std::get<foundation::Value>(arguments.at(index));
    }
    bool hasWord(std::size_t index) const {
        return index < arguments.size() && std::holds_alternative<std::string>(arguments[index]);
    }
};

// A scenario as read: the device model it asks for and its commands in order.
struct Scenario {
    // The file's name, for messages.
    std::string name;
    device::ScreenModel model = device::ScreenModel::iphone8;
    std::vector<ScenarioCommand> commands;
    // The lines of the last `expect log` or `expect no-log`, of the last
    // `expect effect` or `expect no-effect` and of the last sound check; 0
    // when there is none.
    int lastLogCheckLine = 0;
    int lastEffectCheckLine = 0;
    int lastSoundCheckLine = 0;
};

}  // namespace sim
