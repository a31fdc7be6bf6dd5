/*
 * Builds the blocks and records of sub-action rows and hands such rows to the shared window. Each
 * block reads the bundle identifier from the info dictionary it is handed, asks the system actions
 * to launch that app, and in the pop variants returns the shared window to its stacked row
 * afterwards. appAction and cancelAction wrap these blocks with a title and, for apps, an icon.
 * presentSubActions passes a list of entries to the shared window with modally set to true.
 */
#include "overlay/SubActions.h"

#include "overlay/BlockAction.h"
#include "overlay/SystemActions.h"
#include "platform/device/Spawn.h"
#include "platform/uikit/Image.h"

namespace quillet {

namespace {

// appAction writes this key and the launch blocks read it, so both must use this one constant; a
// record whose info lacks it gives the blocks no string to launch.
constexpr const char* kBundleIdKey = "bundleId";

}  // namespace

void launchAppBlock(const foundation::Value& info) {
    if (const std::string* bundleIdentifier = info[kBundleIdKey].asString())
        launchApplication(*bundleIdentifier);
}

void launchAppThenPopBlock(const foundation::Value& info) {
    const std::string* bundleIdentifier = info[kBundleIdKey].asString();
    // A missing or non-string identifier ends the block here, so neither the launch nor the pop
    // happens.
    if (!bundleIdentifier)
        return;
    launchApplication(*bundleIdentifier);
    // The launch is requested first; if no shared window exists, the app is still launched and
    // only the pop is skipped.
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->popStack();
}

void popStackBlock(const foundation::Value&) {
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->popStack();
}

void respringBlock(const foundation::Value&) {
    // The argument vector for spawning killall: item 0 is the program name, and the list ends with
    // a null pointer as posix_spawn requires.
    const char* const arguments[] = {"killall", "backboardd", nullptr};
    int processIdentifier = 0;
    device::posixSpawn(&processIdentifier, "/usr/bin/killall", nullptr, nullptr, arguments,
                       nullptr);
}

std::shared_ptr<BlockAction> appAction(const std::string& bundleIdentifier,
                                       IndicatorView::Block block) {
    // The icon is fetched once, when the record is made, so the record keeps the image from that
    // moment.
    return std::make_shared<BlockAction>("QuickSwitchApp", applicationIcon(bundleIdentifier),
                                         foundation::Dictionary{{kBundleIdKey, bundleIdentifier}},
                                         block);
}

std::shared_ptr<BlockAction> cancelAction() {
    return std::make_shared<BlockAction>("Cancel", popStackBlock);
}

void presentSubActions(const std::vector<QLEWindow::RowEntry>& entries) {
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->presentActions(entries, true);
}

}  // namespace quillet
