/*
 * Thin wrappers over the home screen's runtime objects, shared by the window's named actions and
 * the modules. Each wrapper looks up the shared application or a class by name and sends it a
 * message by selector. Where a respondsToSelector check comes first, a process whose application
 * lacks that selector gets an empty or false answer and no message is sent. The last two functions
 * order window changes with delayed calls: one changes the control style after a pause, and the
 * other dismisses the row before pressing the lock button.
 */
#include "overlay/SystemActions.h"

#include "overlay/Notifications.h"
#include "overlay/QLEWindow.h"
#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"

namespace quillet {

runtime::Id sharedApplication() {
    return uikit::Application::shared();
}

bool applicationIsLocked() {
    const runtime::Id application = sharedApplication();
    // Only the home screen's application answers; elsewhere nothing is locked.
    return application && application->respondsToSelector("isLocked") &&
           runtime::msgSend<bool>(application, "isLocked");
}

std::optional<std::string> frontmostBundleIdentifier() {
    const runtime::Id application = sharedApplication();
    // Either check failing gives nothing: the application must answer the selector, and its answer
    // must be non-null.
    if (!application || !application->respondsToSelector("_accessibilityFrontMostApplication"))
        return std::nullopt;
    const auto frontmost =
        runtime::msgSend<runtime::Id>(application, "_accessibilityFrontMostApplication");
    if (!frontmost)
        return std::nullopt;
    // The identifier is returned as the front app gives it, with no check that it is non-empty.
    return runtime::msgSend<std::string>(frontmost, "bundleIdentifier");
}

void postBackToFrontmostApplication() {
    if (const std::optional<std::string> bundleIdentifier = frontmostBundleIdentifier())
        postBackNotification(*bundleIdentifier);
}

void returnToHomeScreen(std::function<void()> completion) {
    // The completion is forwarded unchanged; when the application does not answer this selector,
    // nothing is sent and the completion is never called from here.
    tellApplication("_returnToHomescreenWithCompletion:", std::move(completion));
}

void launchApplication(const std::string& bundleIdentifier) {
    // The literal false fills the suspended: part of the selector.
    tellApplication("launchApplicationWithIdentifier:suspended:", bundleIdentifier, false);
}

std::shared_ptr<const uikit::Image> applicationIcon(const std::string& bundleIdentifier) {
    // These lookups are not preceded by respondsToSelector checks; each result is passed straight
    // on as the receiver or argument of the next message.
    const runtime::Id controller = runtime::msgSendToClass<runtime::Id>(
        runtime::classNamed("SBApplicationController"), "sharedInstance");
    const auto application = runtime::msgSend<runtime::Id>(
        controller, "applicationWithBundleIdentifier:", bundleIdentifier);
    runtime::Class* iconClass = runtime::classNamed("SBApplicationIcon");
    // When no icon class is found, initWithApplication: is sent to an empty id rather than to a
    // fresh allocation.
    const auto icon = runtime::msgSend<runtime::Id>(iconClass ? iconClass->alloc() : runtime::Id(),
                                                    "initWithApplication:", application);
    return runtime::msgSend<std::shared_ptr<const uikit::Image>>(icon, "generateIconImage:", 1);
}

runtime::Id mainSwitcher() {
    return runtime::msgSendToClass<runtime::Id>(runtime::classNamed("SBMainSwitcherViewController"),
                                                "sharedInstance");
}

std::vector<runtime::Id> switcherModelLayouts() {
    const runtime::Id model = runtime::msgSendToClass<runtime::Id>(
        runtime::classNamed("SBAppSwitcherModel"), "sharedInstance");
    return runtime::msgSend<std::vector<runtime::Id>>(model, "mainSwitcherAppLayouts");
}

runtime::Id firstItemOf(const runtime::Id& layout) {
    const auto items = runtime::msgSend<std::vector<runtime::Id>>(layout, "allItems");
    return items.empty() ? nullptr : items.front();
}

bool layoutDisplays(const runtime::Id& layout, const std::string& bundleIdentifier) {
    // allItems is fetched once; the first exact displayIdentifier match returns true, and a layout
    // with no items gives false.
    for (const runtime::Id& item : runtime::msgSend<std::vector<runtime::Id>>(layout, "allItems")) {
        if (runtime::msgSend<std::string>(item, "displayIdentifier") == bundleIdentifier)
            return true;
    }
    return false;
}

void toggleTouchStyle(QLEWindow& window) {
    // When touch style is already on, dismissing is the whole toggle; the style is not reset here.
    if (window.controlStyle() == QLEWindow::ControlStyleTouch) {
        window.dismiss();
        return;
    }
    // The delayed block holds a strong pointer, cast back from shared_from_this, so the window is
    // kept alive through the 0.3 s wait even if every other owner lets go.
    auto shared = std::static_pointer_cast<QLEWindow>(window.shared_from_this());
    device::dispatchAfter(0.3, [shared] { shared->setControlStyle(QLEWindow::ControlStyleTouch); });
}

void lockAfterDismissing() {
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->dismiss();
    // The lock press is scheduled even when there is no shared window to dismiss; the block
    // captures nothing.
    device::dispatchAfter(0.2, [] { tellApplication("_simulateLockButtonPress"); });
}

}  // namespace quillet
