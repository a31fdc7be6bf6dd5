/*
 * Builds a navigation-bar button item and, on a press, sends its selector text through the runtime
 * to a target it holds only weakly.
 */
#include "platform/uikit/BarButtonItem.h"

#include "platform/runtime/Messaging.h"

namespace uikit {

BarButtonItem::BarButtonItem(std::string title,
                             BarButtonItemStyle style,
                             const std::shared_ptr<runtime::Object>& target,
                             std::string action)
    : title_(std::move(title)), style_(style), target_(target), action_(std::move(action)) {}

BarButtonItem::~BarButtonItem() = default;

void BarButtonItem::press() {
    std::shared_ptr<runtime::Object> target = target_.lock();
    if (!target || action_.empty())
        return;
    // The item passes itself as the only argument; weak_from_this().lock() gives null when no
    // shared_ptr owns the item.
    runtime::send(target, action_, {weak_from_this().lock()});
}

}  // namespace uikit
