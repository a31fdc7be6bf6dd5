#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace springboard {

class DisplayItem;

// A card of the app switcher (SBAppLayout): the apps it shows, primary first.
class AppLayout : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBAppLayout";

    // An instance of the runtime class of the current process, with one item
    // per identifier.
    static std::shared_ptr<AppLayout> make(const std::vector<std::string>& displayIdentifiers);

    const std::vector<std::shared_ptr<DisplayItem>>& items() const { return items_; }
    std::vector<std::string> displayIdentifiers() const;
    bool contains(std::string_view displayIdentifier) const;

    // allItems, as the runtime hands it out.
    std::vector<runtime::Id> allItems() const;
    // Names each item's identifier literally: "SBAppLayout {items = (a, b)}".
    std::string description() const;

  private:
    std::vector<std::shared_ptr<DisplayItem>> items_;
};

}  // namespace springboard
