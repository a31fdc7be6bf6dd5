/*
 * Runs hook tests on a simulated device. The constructor builds a simulator for one screen model
 * and an input source for its device. `boot` starts the home screen and holds `scope` inside it,
 * which `window`, `bringRowUp` and `postSettingsChanged` rely on. `takeSystemCalls` and `effects`
 * split the log's effect entries by the "system " prefix, but only `takeSystemCalls` keeps a
 * cursor.
 */
#include "tests/hooks/HooksFixture.h"

#include "platform/foundation/PropertyList.h"
#include "platform/notify/DarwinNotifyCenter.h"

namespace quillet {

HooksFixture::HooksFixture(device::ScreenModel model)
    : simulator(sim::SimulatorOptions::withModel(model)), input(simulator.device()) {}

HooksFixture::~HooksFixture() = default;

void HooksFixture::writeSettings(const foundation::Dictionary& settings) {
    const auto path = device().fileSystem().hostPath(
        "/var/mobile/Library/Preferences/"
        "com.kestro.QuilletSettings.plist");
    ASSERT_TRUE(foundation::writePropertyListFile(foundation::Value(settings), path, true));
}

void HooksFixture::boot() {
    device::Process& springBoard = simulator.bootSpringBoard();
    scope = std::make_unique<device::ProcessScope>(springBoard);
    // `runDue` runs what the launch queued for now, so that work is done before the test body
    // starts.
    device().runDue();
}

std::shared_ptr<QLEWindow> HooksFixture::window() {
    return QLEWindow::sharedWindow();
}

void HooksFixture::bringRowUp() {
    input.fingerOn();
    device().runFor(0.6);
    ASSERT_TRUE(window()->isShowing());
}

void HooksFixture::postSettingsChanged() {
    notify::DarwinNotifyCenter::post("com.kestro.Quillet/prefsChanged");
    // Lets the notification's observers run before the caller checks the reloaded settings.
    device().runDue();
}

std::vector<std::string> HooksFixture::takeSystemCalls() {
    std::vector<std::string> calls;
    const std::vector<device::LogEntry>& entries = device().log().entries();
    // `seen_` indexes the first entry not yet taken, so each trace is returned once; this relies
    // on the log only being appended to.
    for (; seen_ < entries.size(); ++seen_) {
        const device::LogEntry& entry = entries[seen_];
        // `substr(7)` drops the seven characters of "system ", so "system init" becomes "init".
        if (entry.kind == device::LogKind::effect && entry.text.starts_with("system "))
            calls.emplace_back(entry.text.substr(7));
    }
    return calls;
}

std::vector<std::string> HooksFixture::effects() {
    std::vector<std::string> done;
    for (const device::LogEntry& entry : device().log().entries()) {
        // This keeps no cursor and rescans from the start, so the same effect appears in every
        // call.
        if (entry.kind == device::LogKind::effect && !entry.text.starts_with("system "))
            done.emplace_back(entry.text);
    }
    return done;
}

}  // namespace quillet
