#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/device/Time.h"

namespace device {

class Process;

// The device's one event loop. Every queued block, timer and frame tick is an
// event ordered by (time, sequence number); running it makes its process the
// current one. Time is virtual unless the loop runs in real time, in which
// case it sleeps until each event is due.
class EventLoop {
  public:
    using Task = std::function<void()>;
    using BatchObserver = std::function<void()>;

    explicit EventLoop(bool realTime = false);

    Nanoseconds now() const { return now_; }

    // Queues a task for `target` at `time` (never earlier than now). A task
    // whose process has ended by then is dropped. With no target the task runs
    // with no process current.
    void post(const std::shared_ptr<Process>& target, Nanoseconds time, Task task);

    // The time of the next 60 Hz frame boundary strictly after now.
    Nanoseconds nextFrameTime() const;

    // Runs every event due up to `time`, then sets the clock to `time`.
    void runUntil(Nanoseconds time);
    void runFor(Nanoseconds duration) { runUntil(now_ + duration); }
    // Runs the events due at the present time only, including those they queue
    // for the present time.
    void runDue() { runUntil(now_); }
    // Runs until nothing is queued; returns false if `limit` events ran first.
    bool runUntilIdle(std::size_t limit = 10'000'000);

    // Drops every queued event.
    void clear();

    // Called once the events of one instant have run, before the clock moves
    // on: an observer of the device (the simulator's timeline) sees each state
    // the device passes through, not the states inside one instant.
    void setBatchObserver(BatchObserver observer) { batchObserver_ = std::move(observer); }

  private:
    struct Event {
        Nanoseconds time;
        std::uint64_t sequence;
        bool hasTarget;
        std::weak_ptr<Process> target;
        Task task;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const {
            return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
        }
    };

    void runNext();
    // Runs the next event, then tells the observer when it ended an instant.
    void runNextObserved();

    bool realTime_;
    std::chrono::steady_clock::time_point realStart_;
    Nanoseconds now_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::priority_queue<Event, std::vector<Event>, Later> queue_;
    BatchObserver batchObserver_;
};

}  // namespace device
