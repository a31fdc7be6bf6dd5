/*
 * Runs the scenario commands that drive input: sensor events and taps, gyroscope tilts, holds,
 * swipes, and fingers landing on or lifting from the overlay's indicators. tilt steps the event
 * loop itself in 10 ms samples. touch keeps each finger that rests between touchDown and touchUp
 * in touches_, keyed by indicator position.
 */
#include "overlay/IndicatorView.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/uikit/Touch.h"
#include "sim/CommandSyntax.h"
#include "sim/ScenarioPlayer.h"

namespace sim {

namespace {

// The gyroscope's sample interval: 100 Hz.
constexpr device::Nanoseconds kGyroInterval = 10'000'000;

}  // namespace

Outcome ScenarioPlayer::sensor(const ScenarioCommand& command) {
    input_.sensorEvent(command.count(0));
    return std::nullopt;
}

Outcome ScenarioPlayer::tapSensor(const ScenarioCommand&) {
    input_.fingerOn();
    // The finger stays on for kSensorTapLength of device time before it lifts.
    device().runFor(kSensorTapLength);
    input_.fingerOff();
    return std::nullopt;
}

Outcome ScenarioPlayer::tilt(const ScenarioCommand& command) {
    const motion::RotationRate rate{0, command.number(0), 0};
    device::EventLoop& loop = device().loop();
    // Argument 0 is the rotation rate about y; argument 1 is the length in seconds.
    const device::Nanoseconds end = loop.now() + device::toNanoseconds(command.number(1));
    // The gyroscope is the device's: every process that listens hears it.
    // The processes are looked up once; one that ends meanwhile hears no more.
    std::vector<std::shared_ptr<device::Process>> processes;
    for (device::Process* process : device().processes())
        processes.push_back(process->shared_from_this());
    // Samples fall every 10 ms up to and including end: a 0.155 s tilt delivers 15 samples at 10
    // to 150 ms, and the runUntil after the loop covers the last 5 ms.
    for (device::Nanoseconds sample = loop.now() + kGyroInterval; sample <= end;
         sample += kGyroInterval) {
        loop.runUntil(sample);
        for (const std::shared_ptr<device::Process>& process : processes) {
            if (process->isRunning())
                motion::deliverGyroSample(*process, rate);
        }
        // Runs what the sample made due at that instant before the clock moves again.
        loop.runDue();
    }
    loop.runUntil(end);
    return std::nullopt;
}

Outcome ScenarioPlayer::hold(const ScenarioCommand& command) {
    input_.hold(command.number(0));
    return std::nullopt;
}

Outcome ScenarioPlayer::swipe(const ScenarioCommand& command) {
    const uikit::Point point{command.number(0), command.number(1)};
    // swipeBegin starts at the point; any other kind moves to it, with an optional third argument
    // that defaults to 0.
    if (command.kind == CommandKind::swipeBegin)
        input_.swipeBegin(point);
    else
        input_.swipeMove(point, command.arguments.size() > 2 ? command.number(2) : 0);
    return std::nullopt;
}

Outcome ScenarioPlayer::touch(const ScenarioCommand& command) {
    const std::uint64_t position = command.count(0);
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return ScenarioFailure::because("there is no overlay window on the home screen");
    device::ProcessScope scope(*probe_.springBoard());

    // touchDown only lands and touchUp only lifts; any other touch kind does both in one command.
    const bool lifts = command.kind != CommandKind::touchDown;
    const bool lands = command.kind != CommandKind::touchUp;
    const auto resting = touches_.find(position);
    // Only one finger may rest on each position: a second landing fails, and so does a lift where
    // no finger rests.
    if (lands && resting != touches_.end())
        return ScenarioFailure::because("a finger already rests on indicator " +
                                        std::to_string(position));
    if (!lands && resting == touches_.end())
        return ScenarioFailure::because("no finger rests on indicator " + std::to_string(position));

    std::shared_ptr<uikit::Touch> finger;
    if (lands) {
        const quillet::QLEWindow::Row& row = window->currentIndicators();
        // Positions count from 0 and must fall inside the current row.
        if (position >= row.size())
            return ScenarioFailure::because("the row has " + std::to_string(row.size()) +
                                            " indicators");
        // The disc is the indicator's first subview; the finger lands on its centre.
        const quillet::IndicatorView& indicator = *row[position];
        const uikit::View& disc = indicator.subviews().empty()
                                      ? static_cast<const uikit::View&>(indicator)
                                      : *indicator.subviews().front();
        // The centre is converted from the disc's coordinates to the window's before the touch
        // begins.
        finger = window->beginTouch(disc.convertPointTo(disc.bounds().center(), window.get()));
        // runDue lets the window handle the landing before a lift in the same command.
        device().runDue();
    } else {
        finger = resting->second;
        touches_.erase(resting);
    }
    // The finger lifts wherever it now is in the window.
    if (lifts)
        window->endTouch(finger, finger->locationInWindow());
    else
        touches_.emplace(position, finger);
    return std::nullopt;
}

}  // namespace sim
