#pragma once

#include <string>
#include <string_view>

namespace quillet {

// Darwin notification: some settings file changed; it carries nothing.
inline constexpr std::string_view kSettingsChangedNotification = "com.kestro.Quillet/prefsChanged";
// Distributed notification: the app named by "bundleId" should go back.
inline constexpr std::string_view kBackNotification = "com.kestro.quillet.messagingcenter.pop";

void postSettingsChanged();
void postBackNotification(const std::string& bundleIdentifier);

// The folder of the per-module settings files, and a module's file in it.
inline constexpr std::string_view kModuleSettingsFolder =
    "/var/mobile/Library/Preferences/com.kestro.Quillet";
std::string moduleSettingsPath(std::string_view extensionName);

}  // namespace quillet
