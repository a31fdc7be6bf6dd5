#include "platform/device/EventLoop.h"

#include <thread>

#include "platform/device/Process.h"

namespace device {

namespace {
constexpr Nanoseconds kFrameRate = 60;
}

EventLoop::EventLoop(bool realTime)
    : realTime_(realTime), realStart_(std::chrono::steady_clock::now()) {}

void EventLoop::post(const std::shared_ptr<Process>& target, Nanoseconds time, Task task) {
    queue_.push(
        Event{std::max(time, now_), nextSequence_++, target != nullptr, target, std::move(task)});
}

Nanoseconds EventLoop::nextFrameTime() const {
    // Frame k is at k/60 s, rounded to the nanosecond; the rounding can put
    // the frame that the division finds at or before now.
    const auto frameTime = [](Nanoseconds frame) {
        return (frame * 1'000'000'000 + kFrameRate / 2) / kFrameRate;
    };
    Nanoseconds frame = now_ * kFrameRate / 1'000'000'000;
    while (frameTime(frame) <= now_)
        ++frame;
    return frameTime(frame);
}

void EventLoop::runUntil(Nanoseconds time) {
    while (!queue_.empty() && queue_.top().time <= time)
        runNextObserved();
    if (time > now_) {
        if (realTime_)
            std::this_thread::sleep_until(realStart_ + std::chrono::nanoseconds(time));
        now_ = time;
    }
}

bool EventLoop::runUntilIdle(std::size_t limit) {
    for (std::size_t count = 0; !queue_.empty(); ++count) {
        if (count == limit)
            return false;
        runNextObserved();
    }
    return true;
}

void EventLoop::clear() {
    while (!queue_.empty())
        queue_.pop();
}

void EventLoop::runNextObserved() {
    runNext();
    if (batchObserver_ && (queue_.empty() || queue_.top().time > now_))
        batchObserver_();
}

void EventLoop::runNext() {
    // Moved out before the pop: the task may queue further events.
    Event event = std::move(const_cast<Event&>(queue_.top()));
    queue_.pop();
    if (realTime_)
        std::this_thread::sleep_until(realStart_ + std::chrono::nanoseconds(event.time));
    now_ = event.time;
    if (!event.hasTarget) {
        ProcessScope scope(nullptr);
        event.task();
        return;
    }
    std::shared_ptr<Process> target = event.target.lock();
    if (!target || !target->isRunning())
        return;
    ProcessScope scope(target.get());
    event.task();
}

}  // namespace device
