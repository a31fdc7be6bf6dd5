#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace notify {

struct DistributedNotification {
    std::string name;
    std::optional<std::string> object;
    foundation::Dictionary userInfo;
};

// The distributed notification centre: a name, an object (a text or nothing)
// and a user info dictionary of property-list objects, delivered to every
// observing process on its main queue.
class DistributedNotificationCenter {
  public:
    using Block = std::function<void(const DistributedNotification&)>;
    using Token = int;

    // Observes `name` in the current process; with an object, only
    // notifications that carry that object.
    static Token addObserver(std::string name, std::optional<std::string> object, Block block);
    static void removeObserver(Token token);
    static void post(std::string name,
                     std::optional<std::string> object,
                     foundation::Dictionary userInfo);
};

}  // namespace notify
