/*
 * Plays the scenario commands that act through an app's screens: the front app's tabs and screen
 * stack, and the Settings app's page for the settings bundle and its module manager. app() and
 * selectTab() drive apps::AppInput after checking that something is in front to take the input.
 * settings() and modules() each start with openSettingsEntry(), so every such command begins on
 * the bundle's page in Settings whatever was shown before. A failure comes back as a
 * ScenarioFailure in the Outcome, and an empty Outcome means the command played. Values read from
 * the device go to out_ as note lines stamped with the device clock.
 */
#include "platform/apps/AppInput.h"
#include "platform/device/Process.h"
#include "platform/settingsapp/SettingsAppInput.h"
#include "sim/scenario/ScenarioPlayer.h"
#include "sim/scenario/ScenarioValue.h"
#include "sim/scenario/Timeline.h"

namespace sim {

namespace {

// The Settings app's entry for the settings bundle, and what leads from its
// page to the module manager and from there to the Favorites page.
constexpr const char* kSettingsEntry = "Quillet";
// modules() presses this button on the bundle's page, and taps the Favorites row only for
// favoritesMove.
constexpr const char* kManageModules = "Manage Modules";
constexpr const char* kFavorites = "Favorites";
// The section in which modulesOpen taps its row.
constexpr int kEnabledSection = 0;

// A row as a person reads it: its text, then its smaller line and its
// value where it shows them.
std::string describeRow(const settingsapp::SettingsScreen::Row& row) {
    std::string text = row.text;
    // Detail, then value, each joined with ": " unless nothing came before: text "Size" with value
    // "12" gives "Size: 12", and empty text with detail "x" gives just "x".
    for (const std::string* part : {&row.detail, &row.value}) {
        if (!part->empty())
            text += (text.empty() ? "" : ": ") + *part;
    }
    // A row with no text at all shows as two quote marks rather than as a blank line.
    return text.empty() ? "\"\"" : text;
}

// A page as a person sees it: its title, then each section's header in
// brackets with its rows below it.
std::vector<std::string> describePage(const settingsapp::SettingsScreen& screen) {
    // An untitled page reads "opened a page"; headers are indented two spaces and rows four, so
    // rows sit under their section.
    std::vector<std::string> lines{
        "opened " + (screen.title.empty() ? std::string("a page") : "\"" + screen.title + "\"")};
    for (const settingsapp::SettingsScreen::Section& section : screen.sections) {
        // A section without a header lists its rows with nothing above them.
        if (section.header)
            lines.push_back("  [" + *section.header + "]");
        for (const settingsapp::SettingsScreen::Row& row : section.rows)
            lines.push_back("    " + describeRow(row));
    }
    return lines;
}

// The values a row's control can show, as a scenario writes them.
std::string valuesShown(const settingsapp::RowControl& control) {
    switch (control.kind) {
        case settingsapp::RowControl::Kind::slider:
            return "a number from " + ScenarioValue::describe(foundation::Value(control.minimum)) +
                   " to " + ScenarioValue::describe(foundation::Value(control.maximum));
        case settingsapp::RowControl::Kind::toggle:
            return "true or false";
        case settingsapp::RowControl::Kind::choices: {
            std::string text = "one of ";
            for (std::size_t index = 0; index < control.choices.size(); ++index) {
                // Commas between choices and " or " before the last: A, B, C give "one of A, B or
                // C", two give "one of A or B", and one gives "one of A".
                if (index > 0)
                    text += index + 1 == control.choices.size() ? " or " : ", ";
                text += ScenarioValue::describe(control.choices[index]);
            }
            return text;
        }
        // A control of kind none falls through to "any value".
        case settingsapp::RowControl::Kind::none:
            break;
    }
    return "any value";
}

}  // namespace

Outcome ScenarioPlayer::app(const ScenarioCommand& command) {
    apps::AppInput app(device());
    // Each app command needs a front process, tab commands included.
    if (!app.frontProcess())
        return ScenarioFailure::because("no app is in front");
    // The tab is the command's first count, zero-based.
    if (command.kind == CommandKind::appTab)
        return selectTab(app, command.count(0));
    // Every argument is a tab title, taken in order.
    if (command.kind == CommandKind::appTabs) {
        std::vector<std::string> titles;
        for (std::size_t index = 0; index < command.arguments.size(); ++index)
            titles.push_back(command.word(index));
        app.showTabs(titles);
        return std::nullopt;
    }
    // Each kind left takes a title as its first word.
    const std::string& title = command.word(0);
    switch (command.kind) {
        case CommandKind::appPush:
            // A person pushes only where the screen has a stack to push on.
            if (!app.push(title))
                return ScenarioFailure::because(
                    "the front screen \"" + app.topScreenTitle().value_or("") +
                    "\" is a presented screen with no navigation stack");
            break;
        case CommandKind::appPresent:
            app.present(title);
            break;
        // From the handler table, only appPresentNavigation gets here.
        default:
            app.presentNavigation(title);
            break;
    }
    return std::nullopt;
}

Outcome ScenarioPlayer::selectTab(apps::AppInput& app, std::uint64_t tab) {
    const std::optional<std::size_t> tabs = app.tabCount();
    if (!tabs)
        return ScenarioFailure::because("the front app shows no tab bar");
    if (const std::optional<std::string> presented = app.presentedScreenTitle())
        return ScenarioFailure::because("the presented screen \"" + *presented +
                                        "\" covers the tab bar");
    // Tabs count from zero: with 3 tabs, 0 to 2 are selected and 3 fails with "the tab bar has 3
    // tabs".
    if (tab >= *tabs)
        return ScenarioFailure::because("the tab bar has " + std::to_string(*tabs) + " tabs");
    app.selectTab(tab);
    return std::nullopt;
}

// Passes only when there is a top screen whose title is exactly the first word; otherwise it fails
// through found() with what is on top, or with the fact that nothing is.
Outcome ScenarioPlayer::screen(const ScenarioCommand& command) {
    const std::optional<std::string> title = apps::AppInput(device()).topScreenTitle();
    if (title && *title == command.word(0))
        return std::nullopt;
    return ScenarioFailure::found(title ? "the top screen \"" + *title + "\""
                                        : std::string("no app with a screen in front"));
}

Outcome ScenarioPlayer::openSettingsEntry() {
    // Settings is launched only when its process is absent; runDue() lets the launch's events run
    // before the entry is looked for.
    if (!device().process(Simulator::kSettingsApp)) {
        simulator_.launchSettingsApp();
        device().runDue();
    }
    if (!settingsapp::SettingsAppInput(device()).openEntry(kSettingsEntry))
        return ScenarioFailure::because(std::string("the Settings app shows no ") + kSettingsEntry +
                                        " entry");
    return std::nullopt;
}

Outcome ScenarioPlayer::settings(const ScenarioCommand& command) {
    if (Outcome failure = openSettingsEntry())
        return failure;
    settingsapp::SettingsAppInput settingsApp(device());
    const std::string& key = command.word(0);
    // Everything other than settingsSet reads a value: only settingsSet and settingsGet reach this
    // handler.
    if (command.kind == CommandKind::settingsSet) {
        const foundation::Value& value = command.value(1);
        // A person can give a row only what its control shows, and a switch
        // already showing the value is left alone.
        const std::optional<settingsapp::RowControl> control = settingsApp.control(key);
        // With no control for the key, neither check is made and setValue() decides.
        if (control && !control->canShow(value))
            return ScenarioFailure::because("the row for " + key + " takes " +
                                            valuesShown(*control));
        // The note says why nothing changed, and the command still counts as played.
        if (control && control->alreadyShows(value)) {
            out_ << noteLine(device().loop().now(), "the row for " + key + " already shows " +
                                                        ScenarioValue::describe(value) +
                                                        ": nothing is written")
                 << "\n";
            return std::nullopt;
        }
        if (!settingsApp.setValue(key, value))
            return ScenarioFailure::because("the page has no row for " + key + " that takes " +
                                            ScenarioValue::describe(value));
        return std::nullopt;
    }
    // settingsGet prints "key = value" at the current time, or fails if the page has no such row.
    const std::optional<foundation::Value> answer = settingsApp.value(key);
    if (!answer)
        return ScenarioFailure::because("the page has no row for " + key);
    out_ << noteLine(device().loop().now(), key + " = " + ScenarioValue::describe(*answer)) << "\n";
    return std::nullopt;
}

Outcome ScenarioPlayer::modules(const ScenarioCommand& command) {
    // Each command opens the module manager anew, as a person coming back to
    // it would, so that it reads the settings as they are now.
    if (Outcome failure = openSettingsEntry())
        return failure;
    settingsapp::SettingsAppInput settingsApp(device());
    // The button is pressed on the bundle's page, which openSettingsEntry() has just opened.
    if (!settingsApp.pressButton(kManageModules))
        return ScenarioFailure::because(std::string("the page has no ") + kManageModules +
                                        " button");
    // favoritesMove drags on the Favorites page, one level below the module manager; modulesMove
    // drags on the module manager itself.
    if (command.kind == CommandKind::favoritesMove && !settingsApp.tapRowWithText(kFavorites))
        return ScenarioFailure::because("the module manager lists no Favorites row");
    if (command.kind == CommandKind::modulesOpen) {
        // The first count is the row within the enabled section; the page that tap opens is
        // printed one line at a time.
        if (!settingsApp.tapRow({kEnabledSection, static_cast<int>(command.count(0))}))
            return ScenarioFailure::because("the enabled modules have no row " +
                                            std::to_string(command.count(0)));
        for (const std::string& line : describePage(settingsApp.screen()))
            out_ << noteLine(device().loop().now(), line) << "\n";
        return std::nullopt;
    }
    // Four counts give the source section and row, then the target section and row, in the same
    // section-then-row order that tapRow takes.
    const uikit::IndexPath from{static_cast<int>(command.count(0)),
                                static_cast<int>(command.count(1))};
    const uikit::IndexPath to{static_cast<int>(command.count(2)),
                              static_cast<int>(command.count(3))};
    if (!settingsApp.dragRow(from, to))
        return ScenarioFailure::because("the page cannot move that row there");
    return std::nullopt;
}

}  // namespace sim
