#include "platform/device/EventLoop.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/device/Process.h"

namespace device {

namespace {
constexpr Nanoseconds kFrameRate = 60;
}

EventLoop::EventLoop(bool realTime)
    : realTime_(realTime), realStart_(std::chrono::steady_clock::now()) {}

void EventLoop::post(Process* target, Nanoseconds time, Task&& task) {
    queue(target, time, nullptr, std::move(task));
}

void EventLoop::post(Process* target, Nanoseconds time, Source& source) {
    queue(target, time, &source, Task());
}

void EventLoop::queue(Process* target, Nanoseconds time, Source* source, Task&& task) {
    if (target && !target->isRunning())
        return;
    // Everything in `due_` is at the present time, so one more for the
    // present time keeps it in order. Made in place: a task is dear to move.
    if (time <= now_) {
        due_.emplace_back(now_, nextSequence_++, target, source, std::move(task));
        return;
    }
    later_.emplace_back(time, nextSequence_++, target, source, std::move(task));
    std::push_heap(later_.begin(), later_.end(), Later{});
}

Nanoseconds EventLoop::nextFrameTime() const {
    // Frame k is at k/60 s, rounded to the nanosecond; the rounding can put
    // the frame that the division finds at or before now. Whole seconds and
    // the rest are kept apart, so that no product leaves the clock's range
    // however late it is.
    constexpr Nanoseconds kSecond = 1'000'000'000;
    const auto frameTime = [](Nanoseconds frame) {
        return frame / kFrameRate * kSecond +
               ((frame % kFrameRate) * kSecond + kFrameRate / 2) / kFrameRate;
    };
    Nanoseconds frame = now_ / kSecond * kFrameRate + now_ % kSecond * kFrameRate / kSecond;
    while (frameTime(frame) <= now_)
        ++frame;
    return frameTime(frame);
}

void EventLoop::runUntil(Nanoseconds time) {
    while (hasEvents() && nextTime() <= time)
        runNextObserved();
    if (time > now_) {
        if (realTime_)
            sleepUntil(time);
        now_ = time;
    }
}

bool EventLoop::runUntilIdle(std::size_t limit) {
    for (std::size_t count = 0; hasEvents(); ++count) {
        if (count == limit)
            return false;
        runNextObserved();
    }
    return true;
}

void EventLoop::clear() {
    // A dropped task's captures may queue more as they go.
    while (hasEvents())
        takeNext();
}

void EventLoop::dropEventsOf(const Process& process) {
    std::vector<Event> dropped;
    const auto keepOthers = [&](std::vector<Event>& events, std::size_t from) {
        std::vector<Event> kept;
        for (std::size_t index = from; index < events.size(); ++index) {
            Event& event = events[index];
            (event.target == &process ? dropped : kept).push_back(std::move(event));
        }
        events = std::move(kept);
    };
    keepOthers(due_, dueNext_);
    dueNext_ = 0;
    keepOthers(later_, 0);
    std::make_heap(later_.begin(), later_.end(), Later{});
    // `dropped` goes last, once the queues are whole again: the tasks'
    // captures may queue events as they go.
}

Nanoseconds EventLoop::nextTime() const {
    if (dueNext_ == due_.size())
        return later_.front().time;
    if (later_.empty())
        return due_[dueNext_].time;
    return std::min(due_[dueNext_].time, later_.front().time);
}

bool EventLoop::nextIsDue() const {
    return dueNext_ < due_.size() && (later_.empty() || Later{}(later_.front(), due_[dueNext_]));
}

EventLoop::Event EventLoop::takeDue() {
    Event event = std::move(due_[dueNext_++]);
    if (dueNext_ == due_.size()) {
        due_.clear();
        dueNext_ = 0;
    }
    return event;
}

EventLoop::Event EventLoop::takeLater() {
    std::pop_heap(later_.begin(), later_.end(), Later{});
    Event event = std::move(later_.back());
    later_.pop_back();
    return event;
}

void EventLoop::runNextObserved() {
    if (check_)
        check_();
    runNext();
    if (batchObserver_ && (!hasEvents() || nextTime() > now_))
        batchObserver_();
}

void EventLoop::sleepUntil(Nanoseconds time) {
    const std::chrono::steady_clock::time_point until = realStart_ + std::chrono::nanoseconds(time);
    if (sleep_)
        sleep_(until);
    else
        std::this_thread::sleep_until(until);
}

void EventLoop::runNext() {
    // Taken out first: the task may queue further events.
    Event event = takeNext();
    if (realTime_)
        sleepUntil(event.time);
    now_ = event.time;
    ProcessScope scope(event.target);
    if (event.source)
        event.source->runEvent();
    else
        event.task();
}

}  // namespace device
