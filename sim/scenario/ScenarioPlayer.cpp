/*
 * Plays a parsed scenario on a freshly built simulated device and writes the timeline of what
 * happens. The constructor builds the simulator from the scenario's model and the play options,
 * sets up the input, probe, row watcher, settings file, checks and capture helpers on its device,
 * and hooks sound, frame and batch observers, which the destructor unhooks. play() hands each
 * command to playCommand(), which echoes it, refuses it when the device lacks the needed hardware,
 * runs its handler, then lets due events run and watches the overlay rows. The first failure is
 * reported to errors_ and ends the run; after each command that passes, log entries and sounds
 * that no later check reads are let go.
 */
#include "sim/scenario/ScenarioPlayer.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/audio/AudioServices.h"
#include "platform/device/Process.h"
#include "platform/device/Spawn.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/springboard/HomeScreenState.h"
#include "sim/process/EarlyEnd.h"
#include "sim/process/PrintableText.h"
#include "sim/scenario/CommandSyntax.h"
#include "sim/scenario/OverlayStatePrinter.h"
#include "sim/scenario/ScenarioTokenizer.h"
#include "sim/scenario/Timeline.h"

namespace sim {

namespace {

// How many of the last log lines and effects a failed check shows.
constexpr std::size_t kRecentLogEntries = 12;

// Shared by snapshot() and by a frame the recorder could not write, so both fail with the same
// wording.
Outcome unwrittenPicture(const std::filesystem::path& png, const std::string& reason) {
    return ScenarioFailure::because("could not write the picture " + png.string() + ": " + reason);
}

// The folder callback captures `errors` by reference, so that stream has to outlive the simulator.
SimulatorOptions simulatorOptions(const Scenario& scenario,
                                  const PlayOptions& options,
                                  std::ostream& errors) {
    SimulatorOptions simulator = SimulatorOptions::withModel(scenario.model);
    simulator.root = options.root;
    simulator.realTime = options.realTime;
    simulator.whenFolderLeft = [&errors](const std::filesystem::path& folder,
                                         const std::string& reason) {
        errors << messageLine("left " + folder.string() + ": " + reason);
    };
    return simulator;
}

}  // namespace

// Members initialize in declaration order: simulatorOptions() reads options_, which already holds
// the moved options, and every helper after simulator_ is built on its device.
ScenarioPlayer::ScenarioPlayer(const Scenario& scenario,
                               PlayOptions options,
                               std::ostream& out,
                               std::ostream& errors)
    : scenario_(scenario),
      options_(std::move(options)),
      out_(out),
      errors_(errors),
      simulator_(simulatorOptions(scenario, options_, errors)),
      input_(simulator_.device()),
      probe_(simulator_.device()),
      rows_(simulator_.device(), probe_, out),
      settings_(simulator_.device()),
      checks_(simulator_.device(), probe_, settings_),
      capture_(simulator_.device()) {
    // In real time a person watches the lines come: each goes out at once.
    if (options_.realTime)
        out_ << std::unitbuf;
    // Puts the device log on out_ as a timeline; the destructor clears the log's observer.
    printTimeline(device().log(), out_);
    // Each sound any process plays goes out as a line stamped with the device clock and the
    // playing process.
    audio::setSoundObserver(device(), [this](const audio::PlayedSound& sound) {
        out_ << processLine(device().loop().now(), sound.process,
                            "sound " + std::to_string(sound.identifier))
             << '\n';
    });
    // Frames are recorded only when a folder was given, and each change to the overlay rows tells
    // the recorder.
    if (!options_.framesFolder.empty()) {
        frames_.emplace(device(), capture_, options_.framesFolder);
        rows_.setChangeObserver([this] { frames_->rowsChanged(); });
    }
    // After each batch of events the rows are looked at again, so changes inside a long wait are
    // seen as they happen.
    device().loop().setBatchObserver([this] { observe(); });
    device().loop().setInterruptions(&EarlyEnd::check, &EarlyEnd::sleepUntil);
}

ScenarioPlayer::~ScenarioPlayer() {
    // Whatever the device still does as it shuts down is no longer shown.
    device().loop().setBatchObserver(nullptr);
    device().log().setObserver(nullptr);
    audio::setSoundObserver(device(), nullptr);
}

// Plays the stored commands in order and stops at the first that fails.
int ScenarioPlayer::play() {
    return play([this](const std::function<bool(const ScenarioCommand&)>& playCommand) {
        for (const ScenarioCommand& command : scenario_.commands) {
            if (!playCommand(command))
                return;
        }
    });
}

// The feed is given a function that plays one command; once that function answers false, the feed
// is expected to stop. `played` keeps the last answer, so a failure ends the run with kFailed.
int ScenarioPlayer::play(const CommandFeed& feed) {
    out_ << messageLine(
        scenario_.name + " on a fresh " + std::string(device::nameOf(device().model())) + " in " +
        device().root().string() + ", made from " + simulator_.deviceTree().string());
    bool played = true;
    feed([&](const ScenarioCommand& command) {
        played = playCommand(command);
        return played;
    });
    // A frame is written as its change happens, and one that could not be
    // has ended the command that made the change.
    if (!played)
        return kFailed;
    // The end time with three decimals, such as "12.500 s".
    char end[32];
    std::snprintf(end, sizeof end, "%.3f s", device().now());
    out_ << messageLine(scenario_.name + " played to its end at " + end);
    return kPlayed;
}

bool ScenarioPlayer::playCommand(const ScenarioCommand& command) {
    // Also between commands that run no event.
    EarlyEnd::check();
    // The input as it is given, so that the timeline tells the story.
    if (!isCheck(command.kind)) {
        const std::string comment = command.comment.empty() ? "" : "   # " + command.comment;
        out_ << noteLine(device().loop().now(), "> " + command.text + comment) << "\n";
    }
    // The hardware check comes first; a handler runs only when its part exists.
    Outcome outcome = missingPart(command.kind);
    if (!outcome)
        outcome = handlerFor(command.kind)(*this, command);
    // Once a handler succeeds, due events run and the rows are observed; a frame that could not be
    // written then fails this command.
    if (!outcome) {
        device().runDue();
        observe();
        outcome = unwrittenFrame();
    }
    if (outcome) {
        report(command, *outcome);
        return false;
    }
    // Only a command that passed lets go of what later checks no longer need.
    forgetWhatNoCheckReads(command.line);
    return true;
}

// A kind with no syntax needs no part. Otherwise the device's screen geometry must have the home
// button or fingerprint sensor named by the syntax.
Outcome ScenarioPlayer::missingPart(CommandKind kind) {
    const CommandSyntax* syntax = findCommandSyntax(kind);
    const device::ScreenGeometry screen = device().screen();
    const char* missing = nullptr;
    if (syntax && syntax->part == InputPart::homeButton && !screen.hasHomeButton)
        missing = "home button";
    if (syntax && syntax->part == InputPart::fingerprintSensor && !screen.hasFingerprintSensor)
        missing = "fingerprint sensor";
    if (!missing)
        return std::nullopt;
    return ScenarioFailure::because("the " + std::string(device::nameOf(device().model())) +
                                    " has no " + missing);
}

// With a restart time pending, the message gives it, as in "no home screen is running (it restarts
// at 3.250 s)".
std::string ScenarioPlayer::noHomeScreen() {
    const std::optional<device::Nanoseconds> restart = device::homeScreenRestartTime(device());
    if (!restart)
        return "no home screen is running";
    char text[80];
    std::snprintf(text, sizeof text, "no home screen is running (it restarts at %.3f s)",
                  device::toSeconds(*restart));
    return text;
}

void ScenarioPlayer::forgetWhatNoCheckReads(int line) {
    // From the line of the last sound check on, no check reads sounds, so they are dropped.
    if (line >= scenario_.lastSoundCheckLine)
        checks_.forgetSounds();
    device::LogSink& log = device().log();
    const std::size_t written = log.written();
    // A failed check shows the most recent entries.
    const std::size_t recent = written > kRecentLogEntries ? written - kRecentLogEntries : 0;
    log.forgetBefore(
        std::min(recent, checks_.firstLogEntryRead(line < scenario_.lastLogCheckLine,
                                                   line < scenario_.lastEffectCheckLine)));
}

void ScenarioPlayer::report(const ScenarioCommand& command, const ScenarioFailure& failure) {
    // out_ is flushed first, so the timeline so far is written before the error lines.
    out_ << std::flush;
    const std::string where =
        scenario_.name + ":" + std::to_string(command.line) + ": " + command.text;
    // A command failure is a single line: scenario name, line number, command text and reason.
    if (failure.kind == ScenarioFailure::Kind::command) {
        errors_ << messageLine(where + ": " + failure.text);
        return;
    }
    // Otherwise the found text is printed, followed by the last 12 log entries, or a note that
    // nothing was logged.
    errors_ << messageLine(where) << "  found: " << printableText(failure.text)
            << "\n  recent log:\n";
    const std::vector<device::LogEntry>& entries = device().log().entries();
    const std::size_t first =
        entries.size() > kRecentLogEntries ? entries.size() - kRecentLogEntries : 0;
    for (std::size_t index = first; index < entries.size(); ++index)
        errors_ << "    " << timelineLine(entries[index]) << "\n";
    if (entries.empty())
        errors_ << "    (nothing logged)\n";
}

void ScenarioPlayer::observe() {
    rows_.observe();
}

// Empty unless frames are recorded and the recorder holds a frame it could not write.
Outcome ScenarioPlayer::unwrittenFrame() const {
    if (!frames_ || !frames_->unwrittenFrame())
        return std::nullopt;
    const FrameRecorder::UnwrittenFrame& frame = *frames_->unwrittenFrame();
    return unwrittenPicture(frame.path, frame.reason);
}

Outcome ScenarioPlayer::changeFile(const ScenarioCommand& command) {
    bool written = true;
    switch (command.kind) {
        // fresh and fileDelete both erase the settings file.
        case CommandKind::fresh:
        case CommandKind::fileDelete:
            written = settings_.erase();
            break;
        case CommandKind::fileSet:
            written = settings_.set(command.word(0), command.value(1));
            break;
        case CommandKind::fileRemove:
            written = settings_.remove(command.word(0));
            break;
        case CommandKind::fileGarbage:
            written = settings_.writeGarbage();
            break;
        // changeFile is reached only for the five file kinds, so this branch leaves `written`
        // true.
        default:
            break;
    }
    if (written)
        return std::nullopt;
    return ScenarioFailure::because("could not change the settings file");
}

Outcome ScenarioPlayer::boot(const ScenarioCommand&) {
    simulator_.bootSpringBoard();
    return std::nullopt;
}

// wait counts from now and at from zero: at 2 s, "wait 1.5" runs to 3.5 s, while "at 1" fails.
Outcome ScenarioPlayer::wait(const ScenarioCommand& command) {
    return advanceTo(device().loop().now() + device::toNanoseconds(command.number(0)));
}

Outcome ScenarioPlayer::at(const ScenarioCommand& command) {
    return advanceTo(device::toNanoseconds(command.number(0)));
}

Outcome ScenarioPlayer::advanceTo(device::Nanoseconds time) {
    const device::Nanoseconds now = device().loop().now();
    // A time equal to now is allowed and runs only what is already due.
    if (time < now) {
        char text[96];
        std::snprintf(text, sizeof text, "the clock is already at %.3f s", device::toSeconds(now));
        return ScenarioFailure::because(text);
    }
    device().loop().runUntil(time);
    return std::nullopt;
}

Outcome ScenarioPlayer::notify(const ScenarioCommand& command) {
    const std::string& name = command.word(0);
    // The post is made inside a program run named notifyutil.
    simulator_.runProgram("notifyutil", [&name] { notify::DarwinNotifyCenter::post(name); });
    return std::nullopt;
}

Outcome ScenarioPlayer::install(const ScenarioCommand& command) {
    const std::string& bundleIdentifier = command.word(0);
    // An app under such an identifier would be taken for the device's own
    // process wherever the front app is looked up.
    if (const std::optional<std::string> owner = Simulator::ownProcessWith(bundleIdentifier))
        return ScenarioFailure::because(ScenarioTokenizer::written(bundleIdentifier) +
                                        " is the identifier of the device's own " + *owner);
    input_.installApp(bundleIdentifier, command.word(1));
    return std::nullopt;
}

Outcome ScenarioPlayer::launch(const ScenarioCommand& command) {
    const std::string& bundleIdentifier = command.word(0);
    device::Process* springBoard = probe_.springBoard();
    if (!springBoard)
        return ScenarioFailure::because(noHomeScreen());
    // The app must be installed in the running home screen's state, not merely named.
    if (!springboard::HomeScreenState::in(*springBoard).installedApplication(bundleIdentifier))
        return ScenarioFailure::because(bundleIdentifier + " is not installed");
    input_.launch(bundleIdentifier);
    return std::nullopt;
}

Outcome ScenarioPlayer::home(const ScenarioCommand&) {
    if (!probe_.springBoard())
        return ScenarioFailure::because(noHomeScreen());
    input_.goHome();
    return std::nullopt;
}

Outcome ScenarioPlayer::check(const ScenarioCommand& command) {
    return checks_.check(command);
}

Outcome ScenarioPlayer::print(const ScenarioCommand&) {
    // The probe's window may be null, and describe() is handed it as it stands.
    for (const std::string& line : OverlayStatePrinter::describe(probe_.window().get()))
        out_ << noteLine(device().loop().now(), line) << "\n";
    return std::nullopt;
}

Outcome ScenarioPlayer::snapshot(const ScenarioCommand& command) {
    const std::filesystem::path png = command.word(0);
    // write() answers a reason only when the picture could not be written.
    if (const std::optional<std::string> reason = capture_.write(png))
        return unwrittenPicture(png, *reason);
    return std::nullopt;
}

}  // namespace sim
