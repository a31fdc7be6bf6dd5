#pragma once

#include <functional>
#include <memory>

#include "platform/device/Time.h"

namespace device {

class Process;

// A one-shot timer on a process's main run loop. It is pending (valid) from
// its start until it is invalidated or its handler has returned; the run loop
// holds it until then.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Handler = std::function<void(Timer&)>;

    // Starts a timer on the current process's run loop. An interval of 0 fires
    // on the next pass of the loop.
    static std::shared_ptr<Timer> scheduled(Seconds interval, Handler handler);
    static std::shared_ptr<Timer> scheduled(Process& process, Seconds interval, Handler handler);

    bool isValid() const { return valid_; }
    // Does nothing to a timer that is no longer valid.
    void invalidate();
    Seconds interval() const { return interval_; }

    explicit Timer(Seconds interval, Handler handler);

  private:
    void fire();

    Seconds interval_;
    Handler handler_;
    bool valid_ = true;
};

}  // namespace device
