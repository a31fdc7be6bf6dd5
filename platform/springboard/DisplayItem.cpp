#include "platform/springboard/DisplayItem.h"

#include "platform/runtime/ClassTable.h"

namespace springboard {

std::shared_ptr<DisplayItem> DisplayItem::make(std::string displayIdentifier) {
    auto item = runtime::allocAs<DisplayItem>(kClassName);
    // Without the runtime class the item still serves C++ callers.
    if (!item)
        item = std::make_shared<DisplayItem>();
    item->displayIdentifier_ = std::move(displayIdentifier);
    return item;
}

}  // namespace springboard
