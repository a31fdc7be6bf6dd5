#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzedHomeScreen.h"

namespace {

// About a quarter of a position per sample at a multiplier of 1, both ways,
// then one sharp turn.
constexpr std::array kTiltRates{-6.6, -6.6, -6.6, 6.6, 6.6, 6.6, 6.6, 6.6, -40.0};

}  // namespace

// The bytes become the settings file of a running home screen, announced by
// the settings-changed notification. Then every path that reads a setting
// runs once: the row comes up, tilts and a click runs the selected module;
// the row comes up again and lifting the finger dismisses it; a tap on the
// sensor; a double tap on the button.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzedHomeScreen& home = fuzz::FuzzedHomeScreen::shared();
    home.boot();
    home.writeFile(home.settingsPath(), {data, size});
    home.postSettingsChanged();
    springboard::HomeScreenInput& input = home.input();

    home.useTheRow(kTiltRates);

    input.fingerOn();
    home.wait(0.6);
    input.fingerOff();
    home.wait(0.5);

    input.fingerOn();
    home.wait(0.1);
    input.fingerOff();
    home.wait(1);

    input.doubleTap();
    home.wait(1);
    home.shutDown();
    return 0;
}
