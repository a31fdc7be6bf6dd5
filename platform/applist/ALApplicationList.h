#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

namespace uikit {
class Image;
}

namespace applist {

// The apps installed on the device, as any process can ask for them: their
// display names, whether the home screen shows them, and their icons. Every
// question reads the device's present list, so an app installed meanwhile is
// known at once.
class ALApplicationList : public runtime::Object {
  public:
    // Keeps the app with this display identifier when it answers true.
    using Predicate = std::function<bool(std::string_view displayIdentifier)>;

    // The one list of the current process.
    static std::shared_ptr<ALApplicationList> sharedApplicationList();

    // applicationsFilteredUsingPredicate:onlyVisible:titleSortedIdentifiers::
    // display identifier -> display name of every installed app that the
    // predicate (when there is one) keeps, only those the home screen shows
    // when `onlyVisible`. When `titleSortedIdentifiers` is given, it receives
    // the same identifiers sorted by display name (case-insensitively, the
    // identifier settling a tie).
    foundation::Dictionary applicationsFilteredUsingPredicate(
        const Predicate& predicate,
        bool onlyVisible,
        std::vector<std::string>* titleSortedIdentifiers) const;
    // The app's icon at `size` points square; nothing for an identifier that
    // is not installed or a size below one point.
    std::shared_ptr<const uikit::Image> iconOfSize(double size,
                                                   std::string_view displayIdentifier) const;
    // "displayName": the app's display name; nothing for another key or an
    // identifier that is not installed.
    foundation::Value valueForKey(std::string_view key, std::string_view displayIdentifier) const;
};

}  // namespace applist
