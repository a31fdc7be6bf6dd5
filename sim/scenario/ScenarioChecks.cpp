/*
 * Carries out the scenario's expect commands. check dispatches on the command's kind to one method
 * per check. Each method returns nothing when the check holds, or a found failure that says what
 * it saw. Window checks read through the OverlayProbe and fail alike when it has no window. Log
 * and effect checks search two LogWindows over the device log, and a check that passes moves its
 * window past the entry it matched. Sound checks drain the device's played sounds, so each one
 * sees only the sounds since the previous one. Setting checks read the settings file afresh each
 * time.
 */
#include "sim/scenario/ScenarioChecks.h"

#include <algorithm>

#include <cstdio>

#include "overlay/QLEWindow.h"
#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/springboard/HomeScreenState.h"
#include "sim/scenario/OverlayProbe.h"
#include "sim/scenario/ScenarioTokenizer.h"
#include "sim/scenario/ScenarioValue.h"
#include "sim/scenario/SettingsFile.h"
#include "sim/scenario/Timeline.h"

namespace sim {

namespace {

// One failure shared by every window check for when the probe finds no window.
const ScenarioFailure kNoWindow = ScenarioFailure::found("no overlay window on the home screen");

std::string seconds(device::Nanoseconds time) {
    char text[32];
    // Device time is rendered in seconds to the millisecond, e.g. 1.5 s reads "1.500 s".
    std::snprintf(text, sizeof text, "%.3f s", device::toSeconds(time));
    return text;
}

// count uses std::get, which throws std::bad_variant_access for any argument that is not a whole
// number.
std::vector<std::uint64_t> countsOf(const ScenarioCommand& command) {
    std::vector<std::uint64_t> counts;
    for (std::size_t index = 0; index < command.arguments.size(); ++index)
        counts.push_back(command.count(index));
    return counts;
}

// Single spaces join the words, each passed through ScenarioTokenizer::written so the failure
// shows the row as a scenario would write it.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + ScenarioTokenizer::written(word);
    return text;
}

}  // namespace

ScenarioChecks::ScenarioChecks(device::Device& device,
                               OverlayProbe& probe,
                               const SettingsFile& settings)
    : device_(device), probe_(probe), settings_(settings) {}

Outcome ScenarioChecks::check(const ScenarioCommand& command) {
    switch (command.kind) {
        // Log and effect kinds share logContains and differ only in the window searched and
        // whether the text is wanted.
        case CommandKind::expectLog:
            return logContains(lines_, command.word(0), true);
        case CommandKind::expectNoLog:
            return logContains(lines_, command.word(0), false);
        case CommandKind::expectEffect:
            return logContains(effects_, command.word(0), true);
        case CommandKind::expectNoEffect:
            return logContains(effects_, command.word(0), false);
        case CommandKind::expectSound:
        case CommandKind::expectSounds:
        case CommandKind::expectNoSound:
            return sound(command);
        case CommandKind::expectRow:
            return row(command);
        case CommandKind::expectSelected:
            return selected(command);
        case CommandKind::expectState:
            return state(command.word(0));
        case CommandKind::expectStyle:
            return style(command.word(0));
        case CommandKind::expectFront:
            return front(command.word(0));
        case CommandKind::expectSetting:
        case CommandKind::expectNoSetting:
            return setting(command);
        case CommandKind::expectStack:
            return stack(command.count(0));
        // Any other kind fails as a command that cannot be carried out, not as a check that found
        // something else.
        default:
            return ScenarioFailure::because("is no check");
    }
}

std::size_t ScenarioChecks::firstLogEntryRead(bool logCheckToCome, bool effectCheckToCome) const {
    // Starting from written(), the count of entries, puts the answer past the log's end; each
    // window still to be checked can only lower it.
    std::size_t first = device_.log().written();
    if (logCheckToCome)
        first = std::min(first, lines_.firstRead());
    if (effectCheckToCome)
        first = std::min(first, effects_.firstRead());
    return first;
}

void ScenarioChecks::forgetSounds() {
    audio::takePlayedSounds(device_);
}

// Four cases. Found and wanted: the window advances. Absent and unwanted: the check holds. Found
// but unwanted: the matching line is shown. Wanted but absent: the failure says from where the
// search ran.
Outcome ScenarioChecks::logContains(LogWindow& window, const std::string& text, bool wanted) {
    const device::LogSink& log = device_.log();
    const std::optional<std::size_t> found = window.find(log, text);
    if (found && wanted) {
        // Moving past the match means two identical `expect log` lines need two matching entries,
        // in order.
        window.moveAfter(*found);
        return std::nullopt;
    }
    if (!found && !wanted)
        return std::nullopt;
    if (found)
        return ScenarioFailure::found(timelineLine(log.entry(*found)));
    // An empty start time means no earlier check has moved the window, so the search ran from
    // boot.
    const std::optional<device::Nanoseconds> since = window.startTime(log);
    return ScenarioFailure::found(
        "nothing containing it " +
        (since ? "after the line that the last check found, at " + seconds(*since)
               : std::string("since boot")));
}

Outcome ScenarioChecks::sound(const ScenarioCommand& command) {
    // The sounds are taken even when the check fails, so the next sound check starts from an empty
    // ledger.
    const std::vector<audio::PlayedSound> played = audio::takePlayedSounds(device_);
    std::vector<std::uint64_t> identifiers;
    std::string heard;
    for (const audio::PlayedSound& sound : played) {
        identifiers.push_back(sound.identifier);
        heard += (heard.empty() ? "" : ", ") + std::to_string(sound.identifier) + " at " +
                 seconds(device::toNanoseconds(sound.time));
    }
    bool holds = false;
    switch (command.kind) {
        case CommandKind::expectNoSound:
            holds = identifiers.empty();
            break;
        case CommandKind::expectSound:
            // expectSound holds if the identifier appears anywhere. expectSounds needs the exact
            // sequence: 3 then 5 played matches "3 5" but not "5 3" or "3".
            holds = std::ranges::find(identifiers, command.count(0)) != identifiers.end();
            break;
        default:
            holds = identifiers == countsOf(command);
            break;
    }
    if (holds)
        return std::nullopt;
    return ScenarioFailure::found(played.empty() ? "no sound since the last sound check"
                                                 : "sounds since the last sound check: " + heard);
}

Outcome ScenarioChecks::row(const ScenarioCommand& command) {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return kNoWindow;
    std::vector<std::string> wanted;
    // Every argument is read as a word and compared in order with the row's names, so no arguments
    // expects an empty row.
    for (std::size_t index = 0; index < command.arguments.size(); ++index)
        wanted.push_back(command.word(index));
    const std::vector<std::string> names = OverlayProbe::namesOf(window->currentIndicators());
    if (names == wanted)
        return std::nullopt;
    return ScenarioFailure::found(names.empty() ? "an empty row" : "row " + joined(names));
}

Outcome ScenarioChecks::selected(const ScenarioCommand& command) {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return kNoWindow;
    const std::optional<std::size_t> position = OverlayProbe::selectedPosition(*window);
    // A word in the first place stands for no selection; otherwise argument 0 is the expected
    // position, e.g. 2 holds only when the third indicator is selected.
    const bool wantsNone = command.hasWord(0);
    if (wantsNone ? !position : position && *position == command.count(0))
        return std::nullopt;
    if (!position)
        return ScenarioFailure::found("no indicator of the row selected");
    // The failure gives the selected position, its name and the whole row.
    return ScenarioFailure::found("selected " + std::to_string(*position) + " (" +
                                  OverlayProbe::nameOf(*window->currentIndicators()[*position]) +
                                  ") in the row " +
                                  joined(OverlayProbe::namesOf(window->currentIndicators())));
}

Outcome ScenarioChecks::state(const std::string& wanted) {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return kNoWindow;
    // Any word other than presenting or showing means neither flag is set. "presenting" holds even
    // while the window is also showing.
    const bool holds = wanted == "presenting" ? window->isPresenting()
                       : wanted == "showing"  ? window->isShowing()
                                              : !window->isPresenting() && !window->isShowing();
    if (holds)
        return std::nullopt;
    return ScenarioFailure::found("state " + OverlayProbe::stateName(*window));
}

Outcome ScenarioChecks::style(const std::string& wanted) {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return kNoWindow;
    const std::string found = OverlayProbe::styleName(window->controlStyle());
    if (found == wanted)
        return std::nullopt;
    return ScenarioFailure::found("style " + found);
}

Outcome ScenarioChecks::front(const std::string& wanted) {
    device::Process* springBoard = probe_.springBoard();
    if (!springBoard)
        return ScenarioFailure::found("no home screen running");
    const std::optional<std::string> frontmost =
        springboard::HomeScreenState::in(*springBoard).frontmostBundleIdentifier();
    // With no frontmost bundle identifier the home screen is in front, so `home` is the wanted
    // word for it.
    const std::string found = frontmost ? *frontmost : "home";
    if (found == wanted)
        return std::nullopt;
    return ScenarioFailure::found(frontmost ? "front " + found : "the home screen in front");
}

Outcome ScenarioChecks::setting(const ScenarioCommand& command) {
    const std::string& key = command.word(0);
    const SettingsFile::Contents contents = settings_.read();
    const auto found = contents.values.find(key);
    const bool present = found != contents.values.end();
    // expectNoSetting holds only when the key is absent. expectSetting needs the key present and
    // its value matching argument 1 by ScenarioValue::matches.
    const bool holds = command.kind == CommandKind::expectNoSetting
                           ? !present
                           : present && ScenarioValue::matches(found->second, command.value(1));
    if (holds)
        return std::nullopt;
    return ScenarioFailure::found(settings_.describe(key));
}

Outcome ScenarioChecks::stack(std::uint64_t wanted) {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return kNoWindow;
    // Only stacked rows are counted; the current row is not among them.
    const std::size_t found = window->indicatorsStack().size();
    if (found == wanted)
        return std::nullopt;
    return ScenarioFailure::found(std::to_string(found) + " stacked rows");
}

}  // namespace sim
