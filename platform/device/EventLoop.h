#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

    // What queues an event per sample of a sensor posts in place of a task,
    // sparing a closure per event: the loop calls runEvent() for each of its
    // events. It must outlive them, as process-local state does: a process's
    // events are dropped when it ends, before its storage goes.
    class Source {
      public:
        virtual void runEvent() = 0;

      protected:
        ~Source() = default;
    };

    explicit EventLoop(bool realTime = false);

    Nanoseconds now() const { return now_; }

    // Queues a task for `target` at `time` (never earlier than now). The task
    // is dropped, unrun, if its process has ended by then. With no target the
    // task runs with no process current.
    void post(Process* target, Nanoseconds time, Task&& task);
    void post(Process* target, Nanoseconds time, Source& source);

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
    // Drops the queued events of `process`; used when it ends.
    void dropEventsOf(const Process& process);

    // Called once the events of one instant have run, before the clock moves
    // on: an observer of the device (the simulator's timeline) sees each state
    // the device passes through, not the states inside one instant.
    void setBatchObserver(BatchObserver observer) { batchObserver_ = std::move(observer); }

    // Where the program that runs the loop may end it (on a signal, say):
    // `check` runs before each event, and `sleep` in place of the loop's own
    // sleep in real time, returning at the time it is given unless it ends
    // the program. Plain functions: the check runs between every two events.
    using Check = void (*)();
    using Sleep = void (*)(std::chrono::steady_clock::time_point until);
    void setInterruptions(Check check, Sleep sleep) {
        check_ = check;
        sleep_ = sleep;
    }

  private:
    struct Event {
        // Spelled out so that emplace_back makes it in place with every
        // compiler, also those without aggregate initialisation by parentheses.
        Event(Nanoseconds at, std::uint64_t order, Process* to, Source* from, Task&& work)
            : time(at), sequence(order), target(to), source(from), task(std::move(work)) {}

        Nanoseconds time;
        std::uint64_t sequence;
        Process* target;
        Source* source;  // runs the event when set, else the task
        Task task;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const {
            return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
        }
    };

    void queue(Process* target, Nanoseconds time, Source* source, Task&& task);
    bool hasEvents() const { return dueNext_ < due_.size() || !later_.empty(); }
    // The earliest queued event's time; call only when there is one.
    Nanoseconds nextTime() const;
    // Each takes the next event out of its queue, which must hold it.
    Event takeNext() { return nextIsDue() ? takeDue() : takeLater(); }
    bool nextIsDue() const;
    Event takeDue();
    Event takeLater();
    void runNext();
    // Runs the next event, then tells the observer when it ended an instant.
    void runNextObserved();
    // In real time, until the clock reaches `time`.
    void sleepUntil(Nanoseconds time);

    bool realTime_;
    std::chrono::steady_clock::time_point realStart_;
    Nanoseconds now_ = 0;
    std::uint64_t nextSequence_ = 0;
    // Most events are queued for the present time (every dispatchAsync); they
    // wait in order in `due_` from `dueNext_`, which costs no reordering, and
    // the vector is emptied, keeping its storage, whenever it drains. The
    // others wait in `later_`, a heap by time. The next event is the earlier
    // of the two fronts.
    std::vector<Event> due_;
    std::size_t dueNext_ = 0;
    std::vector<Event> later_;
    BatchObserver batchObserver_;
    Check check_ = nullptr;
    Sleep sleep_ = nullptr;
};

}  // namespace device
