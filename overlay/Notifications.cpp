/*
 * Sends the overlay's two notifications and forms a module's settings file path. The settings
 * signal goes out as a Darwin notification with no payload, and the back request goes out as a
 * distributed notification whose dictionary carries the app's bundle identifier.
 */
#include "overlay/Notifications.h"

#include "platform/foundation/Format.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/notify/DistributedNotificationCenter.h"

namespace quillet {

void postSettingsChanged() {
    notify::DarwinNotifyCenter::post(kSettingsChangedNotification);
}

void postBackNotification(const std::string& bundleIdentifier) {
    notify::DistributedNotificationCenter::post(
        std::string(kBackNotification), std::nullopt,
        foundation::Dictionary{{"bundleId", bundleIdentifier}});
}

std::string moduleSettingsPath(std::string_view extensionName) {
    // The folder and the name are joined with a slash and given ".plist"; the Favorites module's
    // file, for example, is the folder plus "/Favorites.plist".
    return foundation::format("%@/%@.plist", {kModuleSettingsFolder, extensionName});
}

}  // namespace quillet
