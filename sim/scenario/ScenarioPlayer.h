#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"
#include "sim/picture/FrameRecorder.h"
#include "sim/picture/ScreenCapture.h"
#include "sim/scenario/OverlayProbe.h"
#include "sim/scenario/RowWatcher.h"
#include "sim/scenario/ScenarioChecks.h"
#include "sim/scenario/ScenarioCommand.h"
#include "sim/scenario/ScenarioFailure.h"
#include "sim/scenario/SettingsFile.h"

namespace apps {
class AppInput;
}
namespace uikit {
class Touch;
}

namespace sim {

struct PlayOptions {
    // Empty: a fresh temporary folder, removed at the end.
    std::filesystem::path root;
    bool realTime = false;
    // Empty: no pictures; else one picture per change of the rows, in a
    // folder that FrameRecorder::prepareFolder has made ready.
    std::filesystem::path framesFolder;
};

// Plays a scenario on a fresh device, printing the timeline as it goes: each
// input, log line, system effect and system sound, and the overlay's rows
// when they change. Each
// command returns once the device has run every event due at the present
// time.
class ScenarioPlayer {
  public:
    // Exit codes of quillet-sim.
    static constexpr int kPlayed = 0;
    static constexpr int kFailed = 1;

    ScenarioPlayer(const Scenario& scenario,
                   PlayOptions options,
                   std::ostream& out,
                   std::ostream& errors);
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Hands each command in turn to the function it is given, until that
    // answers false.
    using CommandFeed = std::function<void(const std::function<bool(const ScenarioCommand&)>&)>;

    // kPlayed when every command went as asked, kFailed at the first that
    // did not (after saying why).
    int play();
    // The same with the commands that `feed` hands over in place of the
    // scenario's own, such as its text read again line by line.
    int play(const CommandFeed& feed);

    device::Device& device() { return simulator_.device(); }

  private:
    using Handler = Outcome (*)(ScenarioPlayer& player, const ScenarioCommand& command);
    using Method = Outcome (ScenarioPlayer::*)(const ScenarioCommand& command);
    using Reach = springboard::HomeScreenInput::Reach;
    using Input = Reach (springboard::HomeScreenInput::*)();
    using DeviceChange = void (springboard::HomeScreenInput::*)();
    // A finger resting on an indicator, and the home screen process it
    // landed on.
    struct RestingFinger {
        std::shared_ptr<uikit::Touch> touch;
        int homeScreen = 0;
    };

    // Every command's handler; a command whose part of the system is not on
    // the device yet answers that it is not available.
    static Handler handlerFor(CommandKind kind);
    template <Method method>
    static Outcome call(ScenarioPlayer& player, const ScenarioCommand& command) {
        return (player.*method)(command);
    }
    template <Input input>
    static Outcome press(ScenarioPlayer& player, const ScenarioCommand& command) {
        player.noteDropped(command, (player.input_.*input)());
        return std::nullopt;
    }
    template <DeviceChange change>
    static Outcome set(ScenarioPlayer& player, const ScenarioCommand&) {
        (player.input_.*change)();
        return std::nullopt;
    }

    // Plays one command; false when it failed, after saying why.
    bool playCommand(const ScenarioCommand& command);
    // Why an input cannot be made on this model, if it cannot.
    Outcome missingPart(CommandKind kind);
    // "no home screen is running", with the time a restarting one starts.
    std::string noHomeScreen();
    // Says on the timeline that an input, or the rest of it, was dropped.
    void noteDropped(const ScenarioCommand& command, Reach reach);
    // Whether the home screen process with this identifier still runs.
    bool homeScreenRuns(int identifier) const;
    void report(const ScenarioCommand& command, const ScenarioFailure& failure);
    // After each instant the device runs, and after each command.
    void observe();
    // Why a frame of --frames could not be written, if one could not.
    Outcome unwrittenFrame() const;
    // Lets the log and the sounds go where no check to come after `line`
    // will read them.
    void forgetWhatNoCheckReads(int line);

    // Set-up, time, checks and output.
    Outcome changeFile(const ScenarioCommand& command);
    Outcome boot(const ScenarioCommand& command);
    Outcome wait(const ScenarioCommand& command);
    Outcome at(const ScenarioCommand& command);
    Outcome advanceTo(device::Nanoseconds time);
    Outcome notify(const ScenarioCommand& command);
    Outcome install(const ScenarioCommand& command);
    Outcome launch(const ScenarioCommand& command);
    Outcome home(const ScenarioCommand& command);
    Outcome check(const ScenarioCommand& command);
    Outcome print(const ScenarioCommand& command);
    Outcome snapshot(const ScenarioCommand& command);
    // The app in front and the Settings app.
    Outcome app(const ScenarioCommand& command);
    Outcome selectTab(apps::AppInput& app, std::uint64_t tab);
    Outcome screen(const ScenarioCommand& command);
    Outcome settings(const ScenarioCommand& command);
    Outcome modules(const ScenarioCommand& command);
    // The Settings app in front on the settings bundle's root page, started
    // at the first Settings-app command; a failure when it shows no entry.
    Outcome openSettingsEntry();
    // Input.
    Outcome sensor(const ScenarioCommand& command);
    Outcome tapSensor(const ScenarioCommand& command);
    Outcome tilt(const ScenarioCommand& command);
    Outcome hold(const ScenarioCommand& command);
    Outcome swipe(const ScenarioCommand& command);
    Outcome touch(const ScenarioCommand& command);

    const Scenario& scenario_;
    PlayOptions options_;
    std::ostream& out_;
    std::ostream& errors_;
    Simulator simulator_;
    springboard::HomeScreenInput input_;
    OverlayProbe probe_;
    RowWatcher rows_;
    SettingsFile settings_;
    ScenarioChecks checks_;
    ScreenCapture capture_;
    // The fingers resting on indicators, by position.
    std::map<std::uint64_t, RestingFinger> touches_;
    // With --frames only.
    std::optional<FrameRecorder> frames_;
};

}  // namespace sim
