/*
 * Keeps one SavedHomeScreen per device and gives install its replace-or-append rule. An app with
 * the same identifier is overwritten in place, keeping its position in the list; a new identifier
 * is appended at the end.
 */
#include "platform/springboard/SavedHomeScreen.h"

#include <algorithm>

#include "platform/device/DeviceLocal.h"
#include "platform/springboard/AppIconImage.h"

namespace springboard {

namespace {

const device::DeviceLocal<SavedHomeScreen> deviceHomeScreen;

}  // namespace

SavedHomeScreen& SavedHomeScreen::current() {
    return deviceHomeScreen.get();
}

SavedHomeScreen& SavedHomeScreen::of(device::Device& device) {
    return deviceHomeScreen.in(device);
}

void SavedHomeScreen::install(std::string bundleIdentifier, std::string displayName, bool visible) {
    // The icon is drawn first, while both strings still hold their values; they are moved into the
    // record on the next line.
    std::shared_ptr<const uikit::Image> icon = makeAppIconImage(bundleIdentifier, displayName);
    Application application{std::move(bundleIdentifier), std::move(displayName), visible,
                            std::move(icon)};
    auto found = std::find_if(applications.begin(), applications.end(), [&](const auto& each) {
        return each.bundleIdentifier == application.bundleIdentifier;
    });
    if (found != applications.end())
        *found = std::move(application);
    else
        applications.push_back(std::move(application));
}

}  // namespace springboard
