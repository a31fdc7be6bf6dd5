#include "overlay/QLELastAppExtension.h"

#include <vector>

#include "overlay/SystemActions.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

namespace {

std::vector<runtime::Id> switcherLayouts() {
    const runtime::Id model = runtime::msgSendToClass<runtime::Id>(
        runtime::classNamed("SBAppSwitcherModel"), "sharedInstance");
    return runtime::msgSend<std::vector<runtime::Id>>(model, "mainSwitcherAppLayouts");
}

// The first item of the layout at `index`; nothing when there is none.
runtime::Id firstItem(const std::vector<runtime::Id>& layouts, std::size_t index) {
    if (index >= layouts.size())
        return nullptr;
    const auto items = runtime::msgSend<std::vector<runtime::Id>>(layouts[index], "allItems");
    return items.empty() ? nullptr : items.front();
}

}  // namespace

std::string QLELastAppExtension::iconName() const {
    return "return";
}

std::string QLELastAppExtension::extensionName() const {
    return "Last App";
}

std::string QLELastAppExtension::descriptionText() const {
    return "Switch to the previous app.";
}

void QLELastAppExtension::performAction() {
    IndicatorView::performAction();
    runtime::Id item = firstItem(switcherLayouts(), 0);
    if (item &&
        runtime::msgSend<std::string>(item, "displayIdentifier") == frontmostBundleIdentifier())
        item = firstItem(switcherLayouts(), 1);
    // With no such layout or item there is nothing to launch.
    if (!item)
        return;
    const auto bundleIdentifier = runtime::msgSend<std::string>(item, "displayIdentifier");
    device::log(foundation::format("[QLE] lastApp: %@", {bundleIdentifier}));
    tellApplication("launchApplicationWithIdentifier:suspended:", bundleIdentifier, false);
}

}  // namespace quillet
