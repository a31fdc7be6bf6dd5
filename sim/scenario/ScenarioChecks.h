#pragma once

#include "sim/scenario/LogWindow.h"
#include "sim/scenario/ScenarioCommand.h"
#include "sim/scenario/ScenarioFailure.h"

namespace device {
class Device;
}

namespace sim {

class OverlayProbe;
class SettingsFile;

// The `expect` commands: each holds or says what it found. The log and
// effect checks keep their windows and the sound checks their ledger here.
class ScenarioChecks {
  public:
    ScenarioChecks(device::Device& device, OverlayProbe& probe, const SettingsFile& settings);

    Outcome check(const ScenarioCommand& command);
    // The number of the first log entry that a check still to come may read:
    // a log check's when one is to come, an effect check's likewise; past the
    // log's end when neither is.
    std::size_t firstLogEntryRead(bool logCheckToCome, bool effectCheckToCome) const;
    // Lets the sounds played so far go, once no sound check is to come.
    void forgetSounds();

  private:
    Outcome logContains(LogWindow& window, const std::string& text, bool wanted);
    Outcome sound(const ScenarioCommand& command);
    Outcome row(const ScenarioCommand& command);
    Outcome selected(const ScenarioCommand& command);
    Outcome state(const std::string& wanted);
    Outcome style(const std::string& wanted);
    Outcome front(const std::string& wanted);
    Outcome setting(const ScenarioCommand& command);
    Outcome stack(std::uint64_t wanted);

    device::Device& device_;
    OverlayProbe& probe_;
    const SettingsFile& settings_;
    LogWindow lines_{device::LogKind::line};
    LogWindow effects_{device::LogKind::effect};
};

}  // namespace sim
