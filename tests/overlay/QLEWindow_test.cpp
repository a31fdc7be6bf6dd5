/*
 * Tests the overlay window: that each process has one window, the state it starts in, and that it
 * reads the settings file and registers with the home screen's fingerprint sensor. It also checks
 * how each control style sets the helper label text and moves the window between presenting and
 * showing, when the label fades, which views take touches, and when cancelling the presentation
 * timer logs. The fixture defines five plain indicator modules, A to E. On request it also defines
 * sensor classes whose methods write into a SensorRecord what the window passes them.
 */
#include <gtest/gtest.h>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Timer.h"
#include "platform/motion/GyroFeed.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/VisualEffectView.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

// Stand-ins for the home screen's sensor classes, recording what the window
// asks of them.
struct SensorRecord {
    // Each object passed to addObserver:, in call order.
    std::vector<runtime::Id> observers;
    // One "identifier/reason" string for each assertion that is initialised.
    std::vector<std::string> assertions;
    // Counts calls to _addFingerDetectionWantedAssertion: with a non-null argument; calls with
    // null add nothing.
    int wantedAssertions = 0;
};

class QLEWindowTest : public OverlayFixture {
  protected:
    // The names A to E become QLEAExtension to QLEEExtension, so settings can list "A" to "E" as
    // modules.
    QLEWindowTest() { defineTestModules({"A", "B", "C", "D", "E"}); }

    // The one test that uses this calls it before this->window(), so the classes exist when the
    // window is made and registers.
    void defineSensorClasses() {
        runtime::ClassTable& classes = runtime::ClassTable::current();
        runtime::Class& resource = classes.define("SBUIBiometricResource", "NSObject",
                                                  runtime::factoryOf<runtime::Object>());
        resource.setClassMethod("sharedInstance",
                                [this](runtime::Class& cls, runtime::Arguments&) -> std::any {
                                    // Allocated lazily on the first call and kept, so every
                                    // sharedInstance call returns the same object.
                                    if (!resourceInstance)
                                        resourceInstance = cls.alloc();
                                    return resourceInstance;
                                });
        resource.setMethod(
            "addObserver:", [this](const runtime::Id&, runtime::Arguments& arguments) -> std::any {
                sensor.observers.push_back(runtime::anyAs<runtime::Id>(arguments[0]));
                return {};
            });
        resource.setMethod("_addFingerDetectionWantedAssertion:",
                           [this](const runtime::Id&, runtime::Arguments& arguments) -> std::any {
                               // The comparison's bool is added to an int: 1 for a non-null
                               // assertion, 0 for null.
                               sensor.wantedAssertions +=
                                   runtime::anyAs<runtime::Id>(arguments[0]) != nullptr;
                               return {};
                           });
        runtime::Class& assertion = classes.define("_SBUIBiometricOperationAssertion", "NSObject",
                                                   runtime::factoryOf<runtime::Object>());
        assertion.setMethod(
            "initWithIdentifier:forReason:queue:invalidationBlock:",
            [this](const runtime::Id& self, runtime::Arguments& arguments) -> std::any {
                // Records the first two arguments joined by "/", e.g.
                // "FingerDetectionWanted/Quillet", and returns self as the initialised object.
                sensor.assertions.push_back(runtime::anyAs<std::string>(arguments[0]) + "/" +
                                            runtime::anyAs<std::string>(arguments[1]));
                return self;
            });
    }

    // The target of the indicator's running scale spring, or its current scale when no such spring
    // runs.
    double scaleTarget(const std::shared_ptr<IndicatorView>& indicator) {
        auto animation = spring::SpringEngine::current().animation(*indicator, "springAnimation");
        return animation ? animation->target().x : indicator->scale().x;
    }

    SensorRecord sensor;
    // Kept on the fixture so that sharedInstance hands back the same object on every call.
    runtime::Id resourceInstance;
};

TEST_F(QLEWindowTest, SharedWindowIsMadeOncePerProcess) {
    // The first call builds the window and logs setup once. A second call in the same process
    // returns the same window, and the settings app's process gets a different one.
    std::shared_ptr<QLEWindow> first = QLEWindow::sharedWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(QLEWindow::sharedWindow(), first);
    EXPECT_EQ(logCount("[QLE] setup is complete"), 1u);
    EXPECT_EQ(first->className(), "QLEWindow");

    device::Process& preferences = simulator.launchSettingsApp();
    device::ProcessScope inPreferences(preferences);
    EXPECT_NE(QLEWindow::sharedWindow(), first);
}

TEST_F(QLEWindowTest, StateAfterInit) {
    std::shared_ptr<QLEWindow> window = this->window();
    // The frame covers the whole 375 x 667 simulated screen, and the window starts visible, opaque
    // and key.
    EXPECT_EQ(window->windowLevel(), 2002.0);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->alpha(), 1.0);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(uikit::Application::shared()->keyWindow(), window);
    EXPECT_EQ(window->frame(), (uikit::Rect{0, 0, 375, 667}));
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    const auto& label = window->helperLabel();
    EXPECT_EQ(label->text(), "Tilt + Click Home Button");
    EXPECT_EQ(label->alpha(), 0.0);
    // 647 + 20 = 667, so the label fills the bottom 20 points across the full width and starts
    // fully transparent.
    EXPECT_EQ(label->frame(), (uikit::Rect{0, 647, 375, 20}));
    EXPECT_EQ(label->textAlignment(), uikit::TextAlignment::center);
    EXPECT_EQ(label->font(), uikit::Font::boldSystemFont(10));
    EXPECT_EQ(label->textColor(), uikit::Color::white());
    EXPECT_EQ(label->layer().shadowColor(), uikit::Color::black());
    EXPECT_EQ(label->layer().shadowOpacity(), 0.5);
    EXPECT_EQ(label->layer().shadowOffset(), (uikit::Size{0, 0}));
    EXPECT_EQ(label->superview(), window);
    EXPECT_TRUE(window->currentIndicators().empty());
    EXPECT_TRUE(window->indicatorsStack().empty());
    // When no settings file was written, no timer runs, no flag is set and the window holds no
    // settings.
    EXPECT_FALSE(window->presentDelayTimer() || window->holdTimer() || window->gestureTimer());
    EXPECT_FALSE(window->isPresenting() || window->isShowing() || window->sensorIsActive() ||
                 window->isPreformingAction());
    EXPECT_FALSE(window->settings());
}

TEST_F(QLEWindowTest, InitTakesTheSettingsAndRegistersWithTheSensor) {
    // The sensor classes are defined, and the settings written, before the window is made, so its
    // init finds both.
    defineSensorClasses();
    writeSettings(Dictionary{{"modules", Array{"A"}}});
    std::shared_ptr<QLEWindow> window = this->window();
    ASSERT_TRUE(window->settings());
    // One key written, one key held: the window keeps the dictionary as it was in the file.
    EXPECT_EQ(window->settings()->size(), 1u);
    ASSERT_EQ(sensor.observers.size(), 1u);
    EXPECT_EQ(sensor.observers[0], window);
    // Exactly one observer (the window), one assertion whose identifier is FingerDetectionWanted
    // and whose reason is Quillet, and one non-null assertion handed to the resource.
    EXPECT_EQ(sensor.assertions, (std::vector<std::string>{"FingerDetectionWanted/Quillet"}));
    EXPECT_EQ(sensor.wantedAssertions, 1);
}

TEST_F(QLEWindowTest, TouchStyleWhileNothingIsUpPresentsAndStaysPresenting) {
    writeSettings(Dictionary{{"modules", Array{"A", "B", "C"}}, {"animationMultiplier", 1.0f}});
    std::shared_ptr<QLEWindow> window = this->window();
    // With nothing up, the touch style presents at once and starts no hold timer.
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    EXPECT_EQ(window->helperLabel()->text(), "Touch Modules");
    EXPECT_TRUE(logged("[QLE] Presenting"));
    EXPECT_FALSE(window->holdTimer());
    device().runFor(2);
    // Two seconds later it is still presenting, not showing, with nothing selected and every
    // indicator at 0.75.
    EXPECT_TRUE(window->isPresenting());
    EXPECT_FALSE(window->isShowing());
    EXPECT_FALSE(window->currentSelectedIndicator());
    ASSERT_EQ(window->currentIndicators().size(), 3u);
    for (const auto& indicator : window->currentIndicators())
        EXPECT_DOUBLE_EQ(indicator->scale().x, 0.75);
    window->setControlStyle(QLEWindow::ControlStyleTouch);  // presenting: no second row
    EXPECT_EQ(logCount("[QLE] Presenting"), 1u);
}

TEST_F(QLEWindowTest, DragStyleTurnsPresentingIntoShowing) {
    writeSettings(Dictionary{{"modules", Array{"A"}}});
    std::shared_ptr<QLEWindow> window = this->window();
    window->setControlStyle(QLEWindow::ControlStyleDrag);  // nothing up: presents
    EXPECT_EQ(window->helperLabel()->text(), "Drag + Force Touch");
    EXPECT_TRUE(window->isPresenting());
    window->setControlStyle(QLEWindow::ControlStyleDrag);  // presenting: now showing
    EXPECT_FALSE(window->isPresenting());
    EXPECT_TRUE(window->isShowing());
    window->setControlStyle(QLEWindow::ControlStyleDrag);  // showing: only the text
    EXPECT_EQ(logCount("[QLE] Presenting"), 1u);
}

// With the row showing, the touch style stops the gyroscope without a second
// presentation, and style 3 starts it again as the tilt style does.
TEST_F(QLEWindowTest, UnknownStyleActsAsTiltButIsStored) {
    writeSettings(Dictionary{{"modules", Array{"A"}}});
    std::shared_ptr<QLEWindow> window = this->window();
    // presentDelayed followed by 0.5 s reaches showing, with the gyroscope running.
    window->presentDelayed();
    device().runFor(0.5);
    ASSERT_TRUE(window->isShowing());
    ASSERT_TRUE(motion::activeGyroInterval(springBoard));
    // Switching to the touch style while showing stops the gyroscope and does not present again.
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    EXPECT_FALSE(motion::activeGyroInterval(springBoard));
    EXPECT_EQ(logCount("[QLE] Presenting"), 1u);
    // 3 matches no named style. It is stored as it is, gets the tilt label and restarts the
    // gyroscope with interval 0, as the tilt style does.
    window->setControlStyle(3);
    EXPECT_EQ(window->controlStyle(), 3u);
    EXPECT_EQ(window->helperLabel()->text(), "Tilt + Click Home Button");
    EXPECT_EQ(motion::activeGyroInterval(springBoard), 0.0);
}

TEST_F(QLEWindowTest, HelperLabelFollowsPresentationUnlessTheSettingHoldsIt) {
    std::shared_ptr<QLEWindow> window = this->window();
    // Presenting fades the label in with a 0.3 s animation; dismissing sets it to 0 with a
    // duration of 0.
    window->presentDelayed();
    EXPECT_EQ(window->helperLabel()->alpha(), 1.0);
    ASSERT_FALSE(uikit::View::animations().empty());
    EXPECT_EQ(uikit::View::animations().back().duration, 0.3);
    window->dismiss();
    EXPECT_EQ(window->helperLabel()->alpha(), 0.0);
    EXPECT_EQ(uikit::View::animations().back().duration, 0.0);

    // The setting's value is the string "YES". While it is set, neither presenting nor dismissing
    // changes the label's alpha.
    window->setSettings(Dictionary{{"hideHelperLabel", "YES"}});
    window->presentDelayed();
    EXPECT_EQ(window->helperLabel()->alpha(), 0.0);  // hidden before the setting: stays hidden
    window->setSettings(Dictionary{});
    window->presentDelayed();
    window->setSettings(Dictionary{{"hideHelperLabel", "YES"}});
    window->dismiss();
    EXPECT_EQ(window->helperLabel()->alpha(), 1.0);  // shown before the setting: stays shown
}

TEST_F(QLEWindowTest, OnlyDiscsTakeTouches) {
    writeSettings(Dictionary{{"modules", Array{"A"}}});
    std::shared_ptr<QLEWindow> window = this->window();
    window->presentDelayed();
    device().runFor(2);
    // The label is forced visible, so the first probe shows that even a visible label lets touches
    // through.
    window->helperLabel()->setAlpha(1.0);
    // The point (187.5, 660) lies inside the label's strip from 647 to 667.
    EXPECT_EQ(window->hitTest({187.5, 660}, nullptr), nullptr);  // the label
    EXPECT_EQ(window->hitTest({100, 100}, nullptr), nullptr);    // empty screen
    const auto& indicator = window->currentIndicators().at(0);
    std::shared_ptr<uikit::View> hit =
        window->hitTest({187.5, 630}, nullptr);  // the icon, over the disc
    ASSERT_TRUE(hit);
    EXPECT_TRUE(std::dynamic_pointer_cast<uikit::VisualEffectView>(hit));
    EXPECT_EQ(hit->superview(), indicator);
}

TEST_F(QLEWindowTest, CancellingThePresentationTimerLogsOnlyWhenItRuns) {
    std::shared_ptr<QLEWindow> window = this->window();
    // With no timer running, both cancels do nothing and log nothing.
    window->disablePresentDelayTimer();
    window->disableHoldTimer();
    EXPECT_FALSE(logged("[QLE] invalidate presentation timer"));
    // A home-button press (state 1) starts the presentation timer, so cancelling it now logs once
    // and clears it.
    window->setHomeButtonState(1);
    ASSERT_TRUE(window->presentDelayTimer());
    window->disablePresentDelayTimer();
    EXPECT_EQ(logCount("[QLE] invalidate presentation timer"), 1u);
    EXPECT_FALSE(window->presentDelayTimer());
}

}  // namespace
}  // namespace quillet
