/*
 * Runs the scenario commands that act on apps: pushing or presenting screens in the app in front,
 * checking its top screen title, and setting or reading a value on the Settings app's page for the
 * bundle. Each command returns no outcome on success, or a ScenarioFailure saying what was found
 * instead.
 */
#include "platform/apps/AppInput.h"
#include "platform/device/Process.h"
#include "platform/settingsapp/SettingsAppInput.h"
#include "sim/ScenarioPlayer.h"
#include "sim/ScenarioValue.h"
#include "sim/Timeline.h"

namespace sim {

namespace {

// The Settings app's entry for the settings bundle.
constexpr const char* kSettingsEntry = "Quillet";

}  // namespace

Outcome ScenarioPlayer::app(const ScenarioCommand& command) {
    apps::AppInput app(device());
    if (!app.frontProcess())
        return ScenarioFailure::because("no app is in front");
    const std::string& title = command.word(0);
    switch (command.kind) {
        case CommandKind::appPush:
            app.push(title);
            break;
        case CommandKind::appPresent:
            app.present(title);
            break;
        // Every kind other than appPush and appPresent goes to presentNavigation.
        default:
            app.presentNavigation(title);
            break;
    }
    return std::nullopt;
}

Outcome ScenarioPlayer::screen(const ScenarioCommand& command) {
    const std::optional<std::string> title = apps::AppInput(device()).topScreenTitle();
    if (title && *title == command.word(0))
        return std::nullopt;
    // A wrong title and a missing app both fail, and the message tells which one was found.
    return ScenarioFailure::found(title ? "the top screen \"" + *title + "\""
                                        : std::string("no app with a screen in front"));
}

Outcome ScenarioPlayer::settings(const ScenarioCommand& command) {
    // The Settings app starts at the first of these commands and stays, on
    // the settings bundle's page.
    if (!device().process(Simulator::kSettingsApp)) {
        simulator_.launchSettingsApp();
        // runDue lets the launch finish its due events before the page is opened.
        device().runDue();
    }
    settingsapp::SettingsAppInput settingsApp(device());
    if (!settingsApp.openEntry(kSettingsEntry))
        return ScenarioFailure::because(std::string("the Settings app shows no ") + kSettingsEntry +
                                        " entry");
    const std::string& key = command.word(0);
    // settingsSet writes argument 1; every other kind reads the key and prints a note line of the
    // form key = value.
    if (command.kind == CommandKind::settingsSet) {
        if (!settingsApp.setValue(key, command.value(1)))
            return ScenarioFailure::because("the page has no row for " + key + " that takes " +
                                            ScenarioValue::describe(command.value(1)));
        return std::nullopt;
    }
    const std::optional<foundation::Value> answer = settingsApp.value(key);
    if (!answer)
        return ScenarioFailure::because("the page has no row for " + key);
    out_ << noteLine(device().loop().now(), key + " = " + ScenarioValue::describe(*answer)) << "\n";
    return std::nullopt;
}

}  // namespace sim
