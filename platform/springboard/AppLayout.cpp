/*
 * Builds switcher cards out of display items and reads them back as identifiers, as runtime ids or
 * as a one-line description. The items keep the order they were given in, so the primary app stays
 * first in every form.
 */
#include "platform/springboard/AppLayout.h"

#include <algorithm>

#include "platform/runtime/ClassTable.h"
#include "platform/springboard/DisplayItem.h"

namespace springboard {

std::shared_ptr<AppLayout> AppLayout::make(const std::vector<std::string>& displayIdentifiers) {
    auto layout = runtime::allocAs<AppLayout>(kClassName);
    // Without the runtime class the layout still serves C++ callers.
    if (!layout)
        layout = std::make_shared<AppLayout>();
    // Each identifier gets its own DisplayItem, duplicates included, in the given order; an empty
    // list gives a layout with no items.
    for (const std::string& identifier : displayIdentifiers)
        layout->items_.push_back(DisplayItem::make(identifier));
    return layout;
}

std::vector<std::string> AppLayout::displayIdentifiers() const {
    std::vector<std::string> result;
    for (const std::shared_ptr<DisplayItem>& item : items_)
        result.push_back(item->displayIdentifier());
    return result;
}

bool AppLayout::contains(std::string_view displayIdentifier) const {
    return std::any_of(items_.begin(), items_.end(), [&](const std::shared_ptr<DisplayItem>& item) {
        return item->displayIdentifier() == displayIdentifier;
    });
}

std::vector<runtime::Id> AppLayout::allItems() const {
    // Each item's shared pointer converts to a runtime::Id, giving one entry per item in the same
    // order as items().
    return std::vector<runtime::Id>(items_.begin(), items_.end());
}

std::string AppLayout::description() const {
    std::string text = std::string(kClassName) + " {items = (";
    for (std::size_t index = 0; index < items_.size(); ++index) {
        if (index > 0)
            text += ", ";
        text += items_[index]->displayIdentifier();
    }
    return text + ")}";
}

}  // namespace springboard
