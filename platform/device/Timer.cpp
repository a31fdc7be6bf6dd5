/*
 * Starts one-shot timers by posting a fire task to a process's main queue. The task's shared
 * pointer keeps the timer alive until it runs, and fire does nothing once the timer has been
 * invalidated.
 */
#include "platform/device/Timer.h"

#include "platform/device/Device.h"
#include "platform/device/Process.h"

namespace device {

std::shared_ptr<Timer> Timer::scheduled(Seconds interval, Handler handler) {
    return scheduled(Process::current(), interval, std::move(handler));
}

std::shared_ptr<Timer> Timer::scheduled(Process& process, Seconds interval, Handler handler) {
    auto timer = std::make_shared<Timer>(interval, std::move(handler));
    // A negative interval is clamped to zero, so it fires on the next pass of the loop.
    process.dispatchAfter(std::max(interval, 0.0), [timer] { timer->fire(); });
    return timer;
}

Timer::Timer(Seconds interval, Handler handler)
    : interval_(interval), handler_(std::move(handler)) {}

void Timer::invalidate() {
    valid_ = false;
    handler_ = nullptr;
}

void Timer::fire() {
    if (!valid_)
        return;
    // Kept alive and callable while it runs, even if it invalidates this timer.
    std::shared_ptr<Timer> self = shared_from_this();
    // The handler is moved out first, so an invalidate from inside it clears only the empty
    // member.
    Handler handler = std::move(handler_);
    handler_ = nullptr;
    handler(*this);
    valid_ = false;
}

}  // namespace device
