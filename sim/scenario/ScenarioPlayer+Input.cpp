#include "overlay/IndicatorView.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/uikit/Touch.h"
#include "sim/scenario/CommandSyntax.h"
#include "sim/scenario/ScenarioPlayer.h"
#include "sim/scenario/Timeline.h"

namespace sim {

namespace {

// The gyroscope's sample interval: 100 Hz.
constexpr device::Nanoseconds kGyroInterval = 10'000'000;

// What is lost of an input in parts whose first part went to a home screen
// that has ended since, or to none.
std::string lostRest(CommandKind kind, bool homeScreenEnded) {
    struct Rest {
        const char* homeScreenEnded;
        const char* beganWithoutHomeScreen;
        const char* lost;
    };
    const Rest swipe{"the home screen the swipe began on has ended",
                     "the swipe began while no home screen ran", "the swipe"};
    const Rest finger{"the home screen the finger was on has ended",
                      "the finger landed while no home screen ran", "the lift"};
    const Rest button{"the home screen the button was pressed on has ended",
                      "the button was pressed while no home screen ran", "the release"};
    Rest rest = button;
    switch (kind) {
        case CommandKind::swipeBegin:
        case CommandKind::swipeMove:
        case CommandKind::swipeEnd:
        case CommandKind::swipeCancel:
            rest = swipe;
            break;
        case CommandKind::fingerOff:
        case CommandKind::sensor:
        case CommandKind::tapSensor:
        case CommandKind::touch:
        case CommandKind::touchDown:
        case CommandKind::touchUp:
            rest = finger;
            break;
        default:
            break;
    }
    return std::string(homeScreenEnded ? rest.homeScreenEnded : rest.beganWithoutHomeScreen) +
           ": " + rest.lost + " is dropped";
}

}  // namespace

void ScenarioPlayer::noteDropped(const ScenarioCommand& command, Reach reach) {
    if (reach == Reach::delivered)
        return;
    const std::string text = reach == Reach::noHomeScreen
                                 ? noHomeScreen() + ": the input is dropped"
                                 : lostRest(command.kind, reach == Reach::homeScreenEnded);
    out_ << noteLine(device().loop().now(), text) << "\n";
}

bool ScenarioPlayer::homeScreenRuns(int identifier) const {
    const device::Process* springBoard = probe_.springBoard();
    return springBoard && springBoard->identifier() == identifier;
}

Outcome ScenarioPlayer::sensor(const ScenarioCommand& command) {
    noteDropped(command, input_.sensorEvent(command.count(0)));
    return std::nullopt;
}

Outcome ScenarioPlayer::tapSensor(const ScenarioCommand& command) {
    // One tap, one line: a tap that no home screen takes says so as it lands,
    // while that is still true, and its lift is lost with it.
    const Reach on = input_.fingerOn();
    noteDropped(command, on);
    device().runFor(kSensorTapLength);
    const Reach off = input_.fingerOff();
    if (on == Reach::delivered)
        noteDropped(command, off);
    return std::nullopt;
}

Outcome ScenarioPlayer::tilt(const ScenarioCommand& command) {
    const motion::RotationRate rate{0, command.number(0), 0};
    device::EventLoop& loop = device().loop();
    const device::Nanoseconds end = loop.now() + device::toNanoseconds(command.number(1));
    // The gyroscope is the device's: every process that listens hears it.
    // The processes are looked up once; one that ends meanwhile hears no more.
    std::vector<std::shared_ptr<device::Process>> processes;
    for (device::Process* process : device().processes())
        processes.push_back(process->shared_from_this());
    for (device::Nanoseconds sample = loop.now() + kGyroInterval; sample <= end;
         sample += kGyroInterval) {
        loop.runUntil(sample);
        for (const std::shared_ptr<device::Process>& process : processes) {
            if (process->isRunning())
                motion::deliverGyroSample(*process, rate);
        }
        loop.runDue();
    }
    loop.runUntil(end);
    return std::nullopt;
}

Outcome ScenarioPlayer::hold(const ScenarioCommand& command) {
    // A press that no home screen takes says so as it is made, while that is
    // still true; the rest of the hold is lost with it.
    const bool taken = probe_.springBoard() != nullptr;
    if (!taken)
        noteDropped(command, Reach::noHomeScreen);
    const Reach reach = input_.hold(command.number(0));
    if (taken)
        noteDropped(command, reach);
    return std::nullopt;
}

Outcome ScenarioPlayer::swipe(const ScenarioCommand& command) {
    const uikit::Point point{command.number(0), command.number(1)};
    noteDropped(command, command.kind == CommandKind::swipeBegin
                             ? input_.swipeBegin(point)
                             : input_.swipeMove(
                                   point, command.arguments.size() > 2 ? command.number(2) : 0));
    return std::nullopt;
}

Outcome ScenarioPlayer::touch(const ScenarioCommand& command) {
    const std::uint64_t position = command.count(0);
    const bool lifts = command.kind != CommandKind::touchDown;
    const bool lands = command.kind != CommandKind::touchUp;
    auto resting = touches_.find(position);
    // A finger left resting on the row of a home screen that has ended since
    // lifts from nothing.
    if (resting != touches_.end() && !homeScreenRuns(resting->second.homeScreen)) {
        touches_.erase(resting);
        noteDropped(command, Reach::homeScreenEnded);
        if (!lands)
            return std::nullopt;
        resting = touches_.end();
    }
    device::Process* springBoard = probe_.springBoard();
    if (!springBoard)
        return ScenarioFailure::because(noHomeScreen());
    std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return ScenarioFailure::because("there is no overlay window on the home screen");
    if (lands && resting != touches_.end())
        return ScenarioFailure::because("a finger already rests on indicator " +
                                        std::to_string(position));
    if (!lands && resting == touches_.end())
        return ScenarioFailure::because("no finger rests on indicator " + std::to_string(position));

    const int homeScreen = springBoard->identifier();
    std::shared_ptr<uikit::Touch> finger;
    if (lands) {
        const quillet::QLEWindow::Row& row = window->currentIndicators();
        if (position >= row.size())
            return ScenarioFailure::because("the row has " + std::to_string(row.size()) +
                                            " indicators");
        // The disc is the indicator's first subview; the finger lands on its centre.
        const quillet::IndicatorView& indicator = *row[position];
        const uikit::View& disc = indicator.subviews().empty()
                                      ? static_cast<const uikit::View&>(indicator)
                                      : *indicator.subviews().front();
        {
            device::ProcessScope scope(*springBoard);
            finger = window->beginTouch(disc.convertPointTo(disc.bounds().center(), window.get()));
        }
        // What the finger set off may end the home screen (a respring's
        // Confirm), and the window with it: nothing of it is kept meanwhile.
        window.reset();
        device().runDue();
    } else {
        finger = resting->second.touch;
        touches_.erase(resting);
    }
    if (!lifts) {
        touches_.emplace(position, RestingFinger{std::move(finger), homeScreen});
        return std::nullopt;
    }
    if (!homeScreenRuns(homeScreen)) {
        noteDropped(command, Reach::homeScreenEnded);
        return std::nullopt;
    }
    window = probe_.window();
    device::ProcessScope scope(*probe_.springBoard());
    window->endTouch(finger, finger->locationInWindow());
    return std::nullopt;
}

}  // namespace sim
