#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Messaging.h"
#include "platform/runtime/Object.h"

// The home screen's operations that the window's named actions and the
// modules share. The home screen's classes are looked up by name at each
// use, so in a process without them every call does nothing.
namespace uikit {
class Image;
}

namespace quillet {

class QLEWindow;

runtime::Id sharedApplication();

// Sends a message to the shared application; only the home screen's answers.
template <typename... Args>
void tellApplication(std::string_view selector, Args&&... args) {
    const runtime::Id application = sharedApplication();
    if (application && application->respondsToSelector(selector))
        runtime::msgSend(application, selector, std::forward<Args>(args)...);
}

bool applicationIsLocked();
// The bundle identifier of the app in front; nothing on the home screen.
std::optional<std::string> frontmostBundleIdentifier();
// Posts the back notification to the app in front, if there is one.
void postBackToFrontmostApplication();
void returnToHomeScreen(std::function<void()> completion = nullptr);
// Brings the app to the front, never suspended.
void launchApplication(const std::string& bundleIdentifier);
// The app's icon, made anew by the home screen at each call, to be shown as
// it comes; nothing for an app that is not installed.
std::shared_ptr<const uikit::Image> applicationIcon(const std::string& bundleIdentifier);
runtime::Id mainSwitcher();
// The switcher model's layouts, most recent first.
std::vector<runtime::Id> switcherModelLayouts();
// Item 0 of a layout; nothing when it has none.
runtime::Id firstItemOf(const runtime::Id& layout);
// Whether a switcher layout holds an item of exactly this app.
bool layoutDisplays(const runtime::Id& layout, const std::string& bundleIdentifier);
// Touch style ends (with the row) when it is on; otherwise it begins 0.3 s later.
void toggleTouchStyle(QLEWindow& window);
// Closes the shared window's row, then presses the lock button 0.2 s later.
void lockAfterDismissing();

}  // namespace quillet
