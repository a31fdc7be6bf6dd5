#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace notify {

// The Darwin notify centre: a notification is a name only. Posting delivers
// it to every observer of that name in every process of the device, each on
// its own process's main queue, after the post has returned.
class DarwinNotifyCenter {
  public:
    using Callback = std::function<void(const std::string& name)>;
    using Token = int;

    // Observes `name` in the current process.
    static Token addObserver(std::string name, Callback callback);
    static void removeObserver(Token token);
    static void post(std::string_view name);
};

}  // namespace notify
