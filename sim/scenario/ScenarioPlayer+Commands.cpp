/*
 * Chooses the handler that plays each kind of scenario command. handlerFor() looks the kind up in
 * a fixed table of kind and handler pairs; a kind with no entry gets notAvailable, which fails the
 * command. Entries wrap ScenarioPlayer members through call, and home-screen input members through
 * set and press. Several kinds share one member, which then tells them apart by command.kind.
 */
#include <utility>

#include "sim/scenario/ScenarioPlayer.h"

namespace sim {

namespace {

// Every command has its handler; a command added to the language before its
// part exists on the device answers this.
Outcome notAvailable(ScenarioPlayer&, const ScenarioCommand&) {
    // Made with because(), so the failure is reported as one line naming the command.
    return ScenarioFailure::because("not available on this device yet");
}

}  // namespace

// The table is static constexpr, so it is built once, at compile time; playCommand() calls this
// for every command.
ScenarioPlayer::Handler ScenarioPlayer::handlerFor(CommandKind kind) {
    using P = ScenarioPlayer;
    using Home = springboard::HomeScreenInput;
    // One entry per command, so that a command whose part arrives changes
    // only its entry.
    static constexpr std::pair<CommandKind, Handler> kHandlers[] = {
        {CommandKind::fresh, call<&P::changeFile>},
        {CommandKind::fileSet, call<&P::changeFile>},
        {CommandKind::fileRemove, call<&P::changeFile>},
        {CommandKind::fileDelete, call<&P::changeFile>},
        {CommandKind::fileGarbage, call<&P::changeFile>},
        {CommandKind::boot, call<&P::boot>},
        {CommandKind::wait, call<&P::wait>},
        {CommandKind::at, call<&P::at>},
        {CommandKind::notify, call<&P::notify>},
        {CommandKind::install, call<&P::install>},
        {CommandKind::launch, call<&P::launch>},
        {CommandKind::home, call<&P::home>},
        {CommandKind::lock, set<&Home::lock>},
        {CommandKind::unlock, set<&Home::unlock>},
        {CommandKind::appPush, call<&P::app>},
        {CommandKind::appPresent, call<&P::app>},
        {CommandKind::appPresentNavigation, call<&P::app>},
        {CommandKind::appTabs, call<&P::app>},
        {CommandKind::appTab, call<&P::app>},
        {CommandKind::fingerOn, press<&Home::fingerOn>},
        {CommandKind::fingerOff, press<&Home::fingerOff>},
        {CommandKind::sensor, call<&P::sensor>},
        {CommandKind::tapSensor, call<&P::tapSensor>},
        {CommandKind::tilt, call<&P::tilt>},
        {CommandKind::click, press<&Home::click>},
        {CommandKind::doubleClick, press<&Home::doubleClick>},
        {CommandKind::tripleClick, press<&Home::tripleClick>},
        {CommandKind::hold, call<&P::hold>},
        {CommandKind::doubleTap, press<&Home::doubleTap>},
        {CommandKind::buttonDown, press<&Home::buttonDown>},
        {CommandKind::buttonUp, press<&Home::buttonUp>},
        {CommandKind::swipeBegin, call<&P::swipe>},
        {CommandKind::swipeMove, call<&P::swipe>},
        {CommandKind::swipeEnd, press<&Home::swipeEnd>},
        {CommandKind::swipeCancel, press<&Home::swipeCancel>},
        {CommandKind::touch, call<&P::touch>},
        {CommandKind::touchDown, call<&P::touch>},
        {CommandKind::touchUp, call<&P::touch>},
        {CommandKind::settingsSet, call<&P::settings>},
        {CommandKind::settingsGet, call<&P::settings>},
        {CommandKind::modulesMove, call<&P::modules>},
        {CommandKind::modulesOpen, call<&P::modules>},
        {CommandKind::favoritesMove, call<&P::modules>},
        {CommandKind::expectLog, call<&P::check>},
        {CommandKind::expectNoLog, call<&P::check>},
        {CommandKind::expectEffect, call<&P::check>},
        {CommandKind::expectNoEffect, call<&P::check>},
        {CommandKind::expectSound, call<&P::check>},
        {CommandKind::expectSounds, call<&P::check>},
        {CommandKind::expectNoSound, call<&P::check>},
        {CommandKind::expectRow, call<&P::check>},
        {CommandKind::expectSelected, call<&P::check>},
        {CommandKind::expectState, call<&P::check>},
        {CommandKind::expectStyle, call<&P::check>},
        {CommandKind::expectFront, call<&P::check>},
        {CommandKind::expectScreen, call<&P::screen>},
        {CommandKind::expectSetting, call<&P::check>},
        {CommandKind::expectNoSetting, call<&P::check>},
        {CommandKind::expectStack, call<&P::check>},
        {CommandKind::print, call<&P::print>},
        {CommandKind::snapshot, call<&P::snapshot>},
    };
    // A linear scan in which the first matching entry wins, so a second entry for the same kind
    // would never be reached.
    for (const auto& [each, handler] : kHandlers) {
        if (each == kind)
            return handler;
    }
    // Any kind not in the table, including one added to CommandKind later, lands here instead of
    // failing to build.
    return notAvailable;
}

}  // namespace sim
