// Every settings change the home screen notices reads the whole settings file
// again, so a read, and the reload a change notification starts, have to stay
// cheap.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "bench/BootedHomeScreen.h"
#include "bench/FigureGoal.h"
#include "overlay/Notifications.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "sim/Simulator.h"

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// The six keys a first run writes.
Dictionary firstRunSettings(float tiltMultiplier = 1.0f) {
    return Dictionary{
        {"modules", Array{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}},
        {"feedbackWhileScrolling", true},
        {"feedbackOnPress", true},
        {"feedbackOnRelease", true},
        {"animationMultiplier", 1.0f},
        {"tiltMultiplier", tiltMultiplier},
    };
}

void BM_GetSettings(benchmark::State& state) {
    sim::Simulator simulator;
    device::ProcessScope scope(simulator.bootSpringBoard());
    const Dictionary settings = firstRunSettings();
    const auto path = simulator.device().fileSystem().hostPath(quillet::QLEWindow::settingsPath());
    if (!foundation::writePropertyListFile(Value(settings), path, true)) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    if (quillet::QLEWindow::getSettings()->size() != settings.size()) {
        state.SkipWithError("the settings file did not read back");
        return;
    }
    for (auto _ : state) {
        quillet::QLEWindow::Settings read = quillet::QLEWindow::getSettings();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_GetSettings);

float tiltMultiplierOf(const quillet::QLEWindow& window) {
    if (!window.settings())
        return 0;
    const auto found = window.settings()->find("tiltMultiplier");
    return found == window.settings()->end() ? 0 : found->second.floatValue();
}

// Puts `version` in place of the settings file as an atomic write would, a
// new file renamed over the old one, but as a second link to a file written
// once: writing anew each time would time the disk, not the reload.
bool putInPlace(const std::filesystem::path& version, const std::filesystem::path& settings) {
    std::error_code error;
    const std::filesystem::path link = settings.string() + ".next";
    std::filesystem::create_hard_link(version, link, error);
    if (!error)
        std::filesystem::rename(link, settings, error);
    return !error;
}

// From the Settings app's notification to the window holding the new
// dictionary: the post, its delivery on the home screen's main queue, the
// library's observer and the window's read of the file. The file alternates
// between two versions with different multipliers; putting it in place is the
// Settings app's part and is not timed.
void BM_SettingsReloadThroughTheNotification(benchmark::State& state) {
    BootedHomeScreen home(firstRunSettings(1.0f));
    const std::shared_ptr<quillet::QLEWindow> window = home.window();
    const std::filesystem::path settings =
        home.device().fileSystem().hostPath(quillet::QLEWindow::settingsPath());
    const std::filesystem::path versions[] = {settings.string() + ".1", settings.string() + ".2"};
    if (!foundation::writePropertyListFile(Value(firstRunSettings(1.0f)), versions[0], false) ||
        !foundation::writePropertyListFile(Value(firstRunSettings(2.0f)), versions[1], false)) {
        state.SkipWithError("could not write the settings files");
        return;
    }
    if (!window || tiltMultiplierOf(*window) != 1.0f) {
        state.SkipWithError("the window did not start with the first settings");
        return;
    }
    std::size_t reloads = 0;
    std::size_t missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const float expected = reloads % 2 == 0 ? 1.0f : 2.0f;
        if (reloads > 0 && tiltMultiplierOf(*window) != expected)
            ++missed;
        if (!putInPlace(versions[(reloads + 1) % 2], settings)) {
            state.SkipWithError("could not put the settings file in place");
            break;
        }
        state.ResumeTiming();
        notify::DarwinNotifyCenter::post(quillet::kSettingsChangedNotification);
        home.device().runDue();
        ++reloads;
    }
    if (missed > 0 || tiltMultiplierOf(*window) != (reloads % 2 == 0 ? 1.0f : 2.0f))
        state.SkipWithError("a notification left the window with the old settings");
    reportTimeGoal(state, "settings reload through the notification", 30'000);
}
BENCHMARK(BM_SettingsReloadThroughTheNotification);

}  // namespace
