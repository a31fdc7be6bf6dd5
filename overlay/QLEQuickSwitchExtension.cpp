#include "overlay/QLEQuickSwitchExtension.h"

#include <vector>

#include "overlay/SubActions.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

namespace {

constexpr std::size_t kMostApps = 5;

// The apps of the switcher's layouts, most recent last, without the app in
// front; an app that heads two layouts comes twice.
std::vector<std::string> recentApps() {
    std::vector<std::string> apps;
    for (const runtime::Id& layout : switcherModelLayouts()) {
        if (const runtime::Id item = firstItemOf(layout)) {
            auto identifier = runtime::msgSend<std::string>(item, "displayIdentifier");
            // The front app can change while the row is built, so it is asked
            // for every layout.
            if (identifier != frontmostBundleIdentifier())
                apps.insert(apps.begin(), std::move(identifier));
        }
        if (apps.size() >= kMostApps)
            break;
    }
    return apps;
}

}  // namespace

std::string QLEQuickSwitchExtension::iconName() const {
    return "switch";
}

std::string QLEQuickSwitchExtension::extensionName() const {
    return "QuickSwitch";
}

std::string QLEQuickSwitchExtension::descriptionText() const {
    return "A mini app switcher";
}

void QLEQuickSwitchExtension::performAction() {
    IndicatorView::performAction();
    std::vector<QLEWindow::RowEntry> entries;
    for (const std::string& identifier : recentApps())
        entries.push_back(appAction(identifier, launchAppBlock));
    entries.push_back(cancelAction());
    presentSubActions(entries);
}

}  // namespace quillet
