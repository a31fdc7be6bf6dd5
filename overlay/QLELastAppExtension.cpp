#include "overlay/QLELastAppExtension.h"

#include <vector>

#include "overlay/SystemActions.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

namespace {

// The first item of the layout at `index`; nothing when there is none.
runtime::Id firstItem(const std::vector<runtime::Id>& layouts, std::size_t index) {
    return index < layouts.size() ? firstItemOf(layouts[index]) : nullptr;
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
    runtime::Id item = firstItem(switcherModelLayouts(), 0);
    if (item &&
        runtime::msgSend<std::string>(item, "displayIdentifier") == frontmostBundleIdentifier())
        item = firstItem(switcherModelLayouts(), 1);
    // With no such layout or item there is nothing to launch.
    if (!item)
        return;
    const auto bundleIdentifier = runtime::msgSend<std::string>(item, "displayIdentifier");
    device::log(foundation::format("[QLE] lastApp: %@", {bundleIdentifier}));
    launchApplication(bundleIdentifier);
}

}  // namespace quillet
