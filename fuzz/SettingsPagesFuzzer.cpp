#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzedHomeScreen.h"

// The bytes become the settings file, read by the Settings app: its root page
// asks every row's getter as it shows them, a switch and a slider are set,
// and the module manager loads the module list and moves a module each way.
// Each write is announced, so the home screen reloads the settings and then
// brings its row up with them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzedHomeScreen& home = fuzz::FuzzedHomeScreen::shared();
    home.boot();
    home.writeFile(home.settingsPath(), {data, size});

    settingsapp::SettingsAppInput settingsApp = home.launchSettingsApp();
    settingsApp.openEntry("Quillet");
    settingsApp.setValue("invertTilt", true);
    settingsApp.setValue("tiltMultiplier", 2.5);
    settingsApp.pressButton("Manage Modules");
    settingsApp.dragRow({0, 0}, {1, 0});
    settingsApp.dragRow({1, 0}, {0, 0});
    home.wait(0.5);

    springboard::HomeScreenInput& input = home.input();
    input.fingerOn();
    home.wait(0.6);
    input.click();
    input.fingerOff();
    home.wait(0.5);
    home.shutDown();
    return 0;
}
