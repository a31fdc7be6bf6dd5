/*
 * Exercises the simulated device's event loop. Work queued on processes through dispatchAsync,
 * dispatchAfter, posted sources, timers and frame requests runs in order of virtual time, and ties
 * run in the order they were queued. The owning process is current while its work runs. The Device
 * methods runFor, runUntil, runDue and runUntilIdle take seconds, while the loop itself counts in
 * Nanoseconds. Events of a terminated process are dropped, a batch observer runs once per instant,
 * and interruption callbacks let a real-time driver look and sleep in the loop's place. Other
 * tests check the log, clocks, process-local state and launch observers, all built on the same
 * device.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/device/Timer.h"
#include "tests/support/TemporaryFolder.h"

namespace device {
namespace {

// Each test gets a fresh device in its own temporary folder with two processes already launched.
// Members are initialised in declaration order, so folder must come before device, and device
// before the launches.
class EventLoopTest : public ::testing::Test {
  protected:
    TemporaryFolder folder;
    Device device{DeviceOptions{folder.path()}};
    Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    Process& app = device.launch("Notes", "com.example.notes");
    // Events push their labels here, so a test can compare the order in which they ran.
    std::vector<std::string> order;
};

TEST_F(EventLoopTest, RunsEventsByTimeThenByOrderQueued) {
    springBoard.dispatchAfter(0.3, [&] { order.push_back("a 0.3"); });
    springBoard.dispatchAfter(0.1, [&] {
        order.push_back("b 0.1");
        // 0.1 + 0.2 must tie exactly with 0.3 and run after it.
        dispatchAfter(0.2, [&] { order.push_back("c 0.1+0.2"); });
    });
    // dispatchAsync queues for the present instant, so this event runs first even though it was
    // queued last.
    app.dispatchAsync([&] { order.push_back("d now"); });
    device.runFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"d now", "b 0.1", "a 0.3", "c 0.1+0.2"}));
    // runFor leaves the clock at the end of the span, even though the last event ran at 0.3.
    EXPECT_DOUBLE_EQ(device.now(), 1.0);
}

TEST_F(EventLoopTest, EventsQueuedEarlierForAMomentRunBeforeThoseQueuedAtIt) {
    springBoard.dispatchAfter(0.5, [&] {
        order.push_back("first at 0.5");
        // This is queued at 0.5 while that instant is running, after "second at 0.5" was already
        // waiting for it, so it runs behind that event.
        dispatchAsync([&] { order.push_back("queued at 0.5"); });
    });
    app.dispatchAfter(0.5, [&] { order.push_back("second at 0.5"); });
    device.runFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first at 0.5", "second at 0.5", "queued at 0.5"}));
}

TEST_F(EventLoopTest, ASourceRunsInTurnWithTasksAndEndsWithItsProcess) {
    // A Source is an event object whose runEvent the loop calls. The same object is posted three
    // times below.
    struct Counter final : EventLoop::Source {
        std::vector<std::string>& order;
        explicit Counter(std::vector<std::string>& into) : order(into) {}
        void runEvent() override { order.push_back("source in " + Process::current().name()); }
    };
    Counter source(order);
    EventLoop& loop = device.loop();
    // post takes the owning process, a time in Nanoseconds and the source. Using loop.now() places
    // the event in the current instant.
    loop.post(&springBoard, loop.now(), source);
    app.dispatchAsync([&] { order.push_back("task"); });
    loop.post(&springBoard, loop.now(), source);
    // Posted one second ahead for Notes, so runDue leaves it queued. Terminating Notes then drops
    // it, and runUntilIdle adds nothing to order.
    loop.post(&app, loop.now() + 1, source);
    // runDue runs only what is due at the current time. Both SpringBoard posts surround the task
    // in the order they were queued.
    device.runDue();
    EXPECT_EQ(order,
              (std::vector<std::string>{"source in SpringBoard", "task", "source in SpringBoard"}));
    device.terminate(app);
    device.runUntilIdle();
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(EventLoopTest, AsyncRunsInALaterTurnWithItsProcessCurrent) {
    springBoard.dispatchAsync([&] {
        // The inner task is queued while the outer one runs, so it goes behind Notes' task, which
        // was already waiting, even though all three are at time 0.
        dispatchAsync([&] { order.push_back("inner " + Process::current().name()); });
        order.push_back("outer " + Process::current().name());
    });
    app.dispatchAsync([&] { order.push_back("app " + Process::current().name()); });
    device.runDue();
    EXPECT_EQ(order,
              (std::vector<std::string>{"outer SpringBoard", "app Notes", "inner SpringBoard"}));
    // runDue ran everything without advancing the clock.
    EXPECT_EQ(device.now(), 0.0);
}

TEST_F(EventLoopTest, RunForStopsBeforeLaterEvents) {
    springBoard.dispatchAfter(0.5, [&] { order.push_back("late"); });
    // 0.4999 falls short of the 0.5 event, so nothing runs. runUntil then takes the clock to
    // exactly 0.5 and runs the event.
    device.runFor(0.4999);
    EXPECT_TRUE(order.empty());
    device.runUntil(0.5);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_TRUE(device.runUntilIdle());
}

TEST_F(EventLoopTest, TheBatchObserverSeesEachInstantOnceAfterItsLastEvent) {
    springBoard.dispatchAfter(0.1, [&] {
        order.push_back("a");
        // Queued for the same instant: part of the same batch.
        dispatchAsync([&] { order.push_back("b"); });
    });
    springBoard.dispatchAfter(0.2, [&] { order.push_back("c"); });
    // The observer runs after the last event of each instant, including events queued during that
    // instant, so "b" at 0.1 comes before the first batch mark.
    device.loop().setBatchObserver(
        [&] { order.push_back("batch at " + std::to_string(device.loop().now())); });
    device.runFor(1.0);
    // now() is in Nanoseconds, so 0.1 s prints as 100000000.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "batch at 100000000", "c",
                                               "batch at 200000000"}));
}

// What the program that runs a loop in real time sees of it, through plain
// functions, which take no captures.
std::vector<std::string> interruptions;
std::vector<std::chrono::steady_clock::time_point> sleeps;

TEST(EventLoopInterruptionTest, TheProgramLooksBeforeEachEventAndSleepsInTheLoopsPlace) {
    EventLoop loop(true);
    // A bare loop with no device. Passing nullptr as the process posts an event that no process
    // owns, due at 1 s.
    loop.post(nullptr, toNanoseconds(1.0), [] { interruptions.push_back("event"); });
    // The first callback is the look taken before an event. The second receives the steady_clock
    // time the loop would otherwise sleep until.
    loop.setInterruptions([] { interruptions.push_back("look"); },
                          [](std::chrono::steady_clock::time_point until) {
                              interruptions.push_back("sleep");
                              sleeps.push_back(until);
                          });
    // Two seconds of real time, were the loop to sleep on its own.
    loop.runUntil(toNanoseconds(2.0));
    // One look comes before the single event, along with a sleep until that event at 1 s. After
    // the event, only a sleep until 2 s remains.
    EXPECT_EQ(interruptions, (std::vector<std::string>{"look", "sleep", "event", "sleep"}));
    ASSERT_EQ(sleeps.size(), 2u);
    // The two sleep targets lie one second apart, matching the event at 1 s and the end of the run
    // at 2 s.
    EXPECT_EQ(sleeps[1] - sleeps[0], std::chrono::seconds(1));
}

TEST_F(EventLoopTest, DropsEventsOfAnEndedProcess) {
    app.dispatchAfter(0.1, [&] { order.push_back("app"); });
    // Terminating the process before the event's time drops the event, so the app's event at 0.1
    // never runs.
    device.terminate(app);
    device.runFor(1.0);
    EXPECT_TRUE(order.empty());
}

TEST_F(EventLoopTest, ATaskThatEndsItsOwnProcessFinishesInIt) {
    app.dispatchAsync([&] {
        // Queued in the process that is about to end, so it is dropped with that process.
        dispatchAsync([&] { order.push_back("dropped"); });
        device.terminate(app);
        // The running task carries on after terminate returns, and its process is still current.
        order.push_back("ended inside " + Process::current().name());
    });
    device.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"ended inside Notes"}));
    // Once the task has finished, the device no longer finds the process by name.
    EXPECT_EQ(device.process("Notes"), nullptr);
}

TEST_F(EventLoopTest, TimerIsPendingUntilItsHandlerReturns) {
    ProcessScope scope(springBoard);
    bool validInsideHandler = false;
    // Timer::scheduled puts the timer on the current process, SpringBoard through the scope, to
    // fire 0.5 s from now.
    std::shared_ptr<Timer> timer = Timer::scheduled(0.5, [&](Timer& fired) {
        // Captured from inside the handler, where the timer still counts as valid.
        validInsideHandler = fired.isValid();
        order.push_back("fired");
    });
    EXPECT_TRUE(timer->isValid());
    device.runFor(0.5);
    EXPECT_TRUE(validInsideHandler);
    // Once the handler has returned, the timer reports itself invalid.
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(EventLoopTest, InvalidatedTimerNeverFiresAndZeroIntervalFiresOnNextPass) {
    ProcessScope scope(springBoard);
    auto cancelled = Timer::scheduled(0.2, [&](Timer&) { order.push_back("cancelled"); });
    cancelled->invalidate();
    // A second invalidate changes nothing: the timer still never fires.
    cancelled->invalidate();
    // With a zero interval the handler does not run inside scheduled; it runs on the loop's next
    // pass.
    auto immediate = Timer::scheduled(0.0, [&](Timer& self) {
        self.invalidate();  // a handler cancelling its own timer finds it pending
        order.push_back("immediate");
    });
    EXPECT_TRUE(order.empty());
    device.runFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"immediate"}));
}

TEST_F(EventLoopTest, DelaysThatAreNoTimeSaturate) {
    ProcessScope scope(springBoard);
    // Infinity and 1e300 seconds both saturate to a time the clock does not reach within the 1e6 s
    // run, so neither timer fires.
    auto never = Timer::scheduled(std::numeric_limits<double>::infinity(),
                                  [&](Timer&) { order.push_back("never"); });
    Timer::scheduled(1e300, [&](Timer&) { order.push_back("never either"); });
    // NaN and negative delays count as no delay, and these timers fire at once in the order they
    // were scheduled.
    Timer::scheduled(std::nan(""), [&](Timer&) { order.push_back("at once"); });
    Timer::scheduled(-5, [&](Timer&) { order.push_back("at once too"); });
    device.runFor(1e6);
    EXPECT_EQ(order, (std::vector<std::string>{"at once", "at once too"}));
    // A timer that has not fired stays valid.
    EXPECT_TRUE(never->isValid());
}

TEST_F(EventLoopTest, FrameTicksFallOnSixtyHertzBoundaries) {
    std::vector<Nanoseconds> ticks;
    // Each tick records the loop time and requests another frame until three ticks have run.
    std::function<void()> tick = [&] {
        ticks.push_back(device.loop().now());
        if (ticks.size() < 3)
            device.requestFrame(springBoard, tick);
    };
    // At 0.01 s, the next boundary is 1/60 s, which rounds to 16,666,667 ns. The following ticks
    // land on 2/60 s and 3/60 s.
    device.runUntil(0.01);
    device.requestFrame(springBoard, tick);
    device.runUntilIdle();
    EXPECT_EQ(ticks, (std::vector<Nanoseconds>{16'666'667, 33'333'333, 50'000'000}));
}

TEST_F(EventLoopTest, FrameTicksStayOnTheirBoundariesFarIntoTheClock) {
    // Past 1.5e8 s a frame number times a second leaves the clock's range.
    for (const Nanoseconds start :
         {Nanoseconds{200'000'000} * 1'000'000'000 + 10'000'000, kDistantFuture - 1}) {
        EventLoop loop;
        loop.runUntil(start);
        // The next boundary must be strictly after the start and at most one frame away.
        const Nanoseconds next = loop.nextFrameTime();
        EXPECT_GT(next, start);
        EXPECT_LE(next - start, 16'666'667);
        // A boundary: whole seconds plus a sixtieth's multiple, rounded.
        const Nanoseconds rest = next % 1'000'000'000;
        // Rounds the remainder within the second to the nearest sixtieth. For example, a rest of
        // 16,666,667 gives (1,000,000,020 + 500,000,000) / 1e9 = 1.
        const Nanoseconds sixtieths = (rest * 60 + 500'000'000) / 1'000'000'000;
        // Rebuilds that sixtieth's boundary, with +30 rounding the division by 60 to the nearest
        // integer. For one sixtieth, 1,000,000,030 / 60 gives 16,666,667, which must equal the
        // remainder.
        EXPECT_EQ(rest, (sixtieths * 1'000'000'000 + 30) / 60) << next;
    }
}

TEST_F(EventLoopTest, LogAndEffectsCarryTimeAndProcess) {
    springBoard.dispatchAfter(1.25, [] {
        // log and recordEffect stamp their entries with the loop time and the current process.
        log("[QLE] Presenting");
        recordEffect("went home");
    });
    device.runFor(2);
    ASSERT_EQ(device.log().entries().size(), 2u);
    const LogEntry& line = device.log().entries()[0];
    // Log times are in Nanoseconds, so 1.25 s is 1,250,000,000.
    EXPECT_EQ(line.time, 1'250'000'000);
    EXPECT_EQ(line.process, "SpringBoard");
    EXPECT_EQ(line.kind, LogKind::line);
    // contains filters by kind, so the effect does not count as a plain line.
    EXPECT_TRUE(device.log().contains("went home", LogKind::effect));
    EXPECT_FALSE(device.log().contains("went home", LogKind::line));
}

TEST_F(EventLoopTest, WallTimeAndMediaTimeShareTheClock) {
    device.runFor(2.5);
    ProcessScope scope(app);
    // mediaTime reads seconds from the device clock. wallTime is Device::kWallClockBase plus the
    // same seconds.
    EXPECT_DOUBLE_EQ(mediaTime(), 2.5);
    EXPECT_DOUBLE_EQ(wallTime(), Device::kWallClockBase + 2.5);
}

// A single ProcessLocal holds a separate int for each process. get uses the current process's
// value, and in uses a named process's value.
const ProcessLocal<int> counter;

TEST_F(EventLoopTest, ProcessLocalStateIsPerProcess) {
    {
        ProcessScope scope(springBoard);
        counter.get() = 7;
    }
    {
        ProcessScope scope(app);
        // A process that has not written yet sees a value-initialised 0.
        EXPECT_EQ(counter.get(), 0);
        counter.get() = 3;
    }
    EXPECT_EQ(counter.in(springBoard), 7);
    EXPECT_EQ(counter.in(app), 3);
}

TEST_F(EventLoopTest, LaunchObserversRunInTheNewProcess) {
    std::string seen;
    device.addLaunchObserver(
        [&](Process& process) { seen = Process::current().name() + "/" + process.name(); });
    device.launch("Preferences", "com.apple.Preferences");
    EXPECT_EQ(seen, "Preferences/Preferences");
    EXPECT_NE(device.process("Preferences"), nullptr);
}

}  // namespace
}  // namespace device
