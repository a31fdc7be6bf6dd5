/*
 * Plays a fixed script against a fresh simulated device and prints what happens as timeline lines.
 * Demo owns the Simulator and the home screen input that drives the simulator's device. play boots
 * the home screen, takes the overlay window once, and then alternates three kinds of step: moving
 * the device clock to absolute times from 1.0 s to 4.0 s, feeding sensor and gyroscope input, and
 * printing the window's row through describeRow.
 */
#include "sim/Demo.h"

#include <string>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"
#include "sim/Timeline.h"

namespace sim {

namespace {

// The current row, left to right, the selected indicator in brackets while
// the row can be selected.
std::string describeRow(const quillet::QLEWindow& window) {
    std::string text = "row:";
    if (window.currentIndicators().empty())
        return text + " (empty)";
    for (const auto& indicator : window.currentIndicators()) {
        // Brackets need both conditions: while the window is not showing, even the selected
        // indicator prints plainly.
        const bool selected = window.isShowing() && indicator == window.currentSelectedIndicator();
        text +=
            selected ? " [" + indicator->extensionName() + "]" : " " + indicator->extensionName();
    }
    return text;
}

class Demo {
  public:
    // input_ is built from simulator_'s device, so simulator_ must stay declared above input_,
    // because members are initialised in declaration order.
    explicit Demo(std::ostream& out) : out_(out), input_(simulator_.device()) {}

    int play() {
        device::Device& device = simulator_.device();
        printTimeline(device.log(), out_);
        out_ << "quillet-sim: a fresh " << device::nameOf(device.model()) << " in "
             << device.root().string() << "\n";

        // The library's launch hook writes the first-run settings and makes
        // the overlay window; the demo only looks at that window.
        device::Process& springBoard = simulator_.bootSpringBoard();
        {
            // The shared window is fetched while the home screen process is the current one.
            device::ProcessScope scope(springBoard);
            window_ = quillet::QLEWindow::sharedWindow();
        }
        input_.installApp("com.example.mail", "Mail");
        input_.installApp("com.example.notes", "Notes");
        input_.launch("com.example.mail");
        // Notes is launched last, so it is the app the note names as in front.
        input_.launch("com.example.notes");
        note("the app in front: com.example.notes");

        device.runUntil(1.0);
        note("a finger rests on the sensor");
        input_.fingerOn();
        device.runUntil(1.6);
        note(describeRow(*window_));

        note("the device tilts to the right");
        // A 0.15 s tilt at 100 Hz gives 15 samples of -2.0 about y; the 0.12 s tilt back gives 12
        // samples.
        tilt(springBoard, -2.0, 0.15);
        note(describeRow(*window_));
        note("the device tilts back to the left");
        tilt(springBoard, 2.0, 0.12);
        note(describeRow(*window_));

        device.runUntil(3.0);
        note("the finger lifts");
        input_.fingerOff();
        device.runUntil(3.2);
        // The row is printed 0.2 s after the lift and again at 4.0 s, so it is seen both shortly
        // after and well after the finger leaves.
        note(describeRow(*window_) + "   (springing out)");
        device.runUntil(4.0);
        note(describeRow(*window_));
        out_ << "quillet-sim: done at " << device.now() << " s\n";
        return 0;
    }

  private:
    void note(const std::string& text) {
        device::Device& device = simulator_.device();
        // Each note is stamped with the event loop's current time and shares the format of the
        // timeline printed at the start.
        out_ << timelineLine(device::LogEntry{device.loop().now(), "quillet-sim",
                                              device::LogKind::line, text})
             << '\n';
    }

    // Gyroscope samples at 100 Hz with this rotation rate about y.
    void tilt(device::Process& springBoard, double rate, double seconds) {
        device::Device& device = simulator_.device();
        // Rounds to the nearest whole sample: 0.15 * 100 + 0.5 = 15.5, truncated to 15.
        const int samples = static_cast<int>(seconds * 100 + 0.5);
        for (int sample = 0; sample < samples; ++sample) {
            // Each sample first advances 10 ms, then delivers the reading, then runs whatever that
            // reading made due at the same instant.
            device.runFor(0.01);
            motion::deliverGyroSample(springBoard, motion::RotationRate{0, rate, 0});
            device.runDue();
        }
    }

    std::ostream& out_;
    Simulator simulator_;
    springboard::HomeScreenInput input_;
    std::shared_ptr<quillet::QLEWindow> window_;
};

}  // namespace

int playBuiltInDemo(std::ostream& out) {
    // The Demo is a temporary, so its simulator and device last for this one play only.
    return Demo(out).play();
}

}  // namespace sim
