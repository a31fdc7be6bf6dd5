#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/FuzzedHomeScreen.h"

namespace {

constexpr std::string_view kFavoritesPath =
    "/var/mobile/Library/Preferences/com.kestro.Quillet/Favorites.plist";

// The Favorites module first, so that a row that comes up selects one of its
// entries, and one module after it to tilt to.
constexpr std::string_view kSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>modules</key>
	<array>
		<string>Favorites</string>
		<string>Home</string>
	</array>
</dict>
</plist>
)";

constexpr std::array kTiltRates{-6.6, -6.6, 6.6, 6.6, 6.6, 6.6};

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The bytes become the Favorites file. The row comes up with the Favorites
// module, which reads it, tilts across its entries and clicks; then the
// Favorites page in the Settings app loads it and moves an app out and one in,
// writing it back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzedHomeScreen& home = fuzz::FuzzedHomeScreen::shared();
    home.boot();
    home.writeFile(home.settingsPath(), bytesOf(kSettings));
    home.writeFile(kFavoritesPath, {data, size});
    home.postSettingsChanged();

    home.useTheRow(kTiltRates);

    settingsapp::SettingsAppInput settingsApp = home.launchSettingsApp();
    settingsApp.openEntry("Quillet");
    settingsApp.pressButton("Manage Modules");
    settingsApp.tapRowWithText("Favorites");
    settingsApp.dragRow({0, 0}, {1, 0});
    settingsApp.dragRow({1, 0}, {0, 0});
    home.wait(0.5);
    home.shutDown();
    return 0;
}
