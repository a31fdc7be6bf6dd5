/*
 * The Kill App module takes the frontmost app's identifier after the base action. It then returns
 * to the home screen and, as the follow-up, quits the switcher layout that displays that app.
 */
#include "overlay/QLEKillAppExtension.h"

#include <cstdint>
#include <vector>

#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLEKillAppExtension::iconName() const {
    return "cancel";
}

std::string QLEKillAppExtension::extensionName() const {
    return "Kill App";
}

std::string QLEKillAppExtension::descriptionText() const {
    return "Kill the current app";
}

void QLEKillAppExtension::performAction() {
    IndicatorView::performAction();
    const std::optional<std::string> frontmost = frontmostBundleIdentifier();
    // With no frontmost app, the module stops after the base step.
    if (!frontmost)
        return;
    // The identifier is captured by value, so the follow-up does not depend on this call's locals.
    returnToHomeScreen([bundleIdentifier = *frontmost] {
        const runtime::Id switcher = mainSwitcher();
        const auto layouts = runtime::msgSend<std::vector<runtime::Id>>(switcher, "appLayouts");
        // Matched by exact identifier: a layout's description also names apps
        // whose identifiers merely begin with this one.
        for (const runtime::Id& layout : layouts) {
            if (layoutDisplays(layout, bundleIdentifier)) {
                // Only the first matching layout is quit, with 1 passed as the reason.
                runtime::msgSend(switcher, "_quitAppsRepresentedByAppLayout:forReason:", layout,
                                 std::int64_t{1});
                return;
            }
        }
    });
}

}  // namespace quillet
