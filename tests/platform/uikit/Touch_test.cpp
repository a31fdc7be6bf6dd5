/*
 * Drives touches through a window into a recording view to check how they are delivered. A touch
 * is hit-tested once, when it begins, and every later phase goes to that same view even after the
 * finger leaves it. The fixture puts a 50 by 50 target at (100,100) inside a 375 by 667 key
 * window, so each window point maps into the target by subtracting 100 from both coordinates. The
 * tests also cover cancellation, unhandled phases passing up to the superview, and a hidden window
 * that takes no touches.
 */
#include "platform/uikit/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Event.h"
#include "platform/uikit/Window.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

// Records each touch callback with the touch's location in this view.
class RecordingView : public View {
  public:
    struct Call {
        std::string name;
        Point location;
        // Defaulted equality lets whole lists of calls be compared with EXPECT_EQ.
        bool operator==(const Call&) const = default;
    };

    void touchesBegan(const Touches& touches, const Event*) override { record("began", touches); }
    void touchesMoved(const Touches& touches, const Event*) override { record("moved", touches); }
    void touchesEnded(const Touches& touches, const Event*) override { record("ended", touches); }
    void touchesCancelled(const Touches& touches, const Event*) override {
        record("cancelled", touches);
    }

    std::vector<Call> calls;

  private:
    void record(std::string name, const Touches& touches) {
        // Only the first touch of the set is recorded, in this view's own coordinates.
        calls.push_back({std::move(name), touches.front()->locationInView(this)});
    }
};

class TouchTest : public UIKitFixture {
  protected:
    void SetUp() override {
        UIKitFixture::SetUp();
        window = std::make_shared<Window>();
        window->initWithFrame({0, 0, 375, 667});
        window->makeKeyAndVisible();
        target = std::make_shared<RecordingView>();
        target->initWithFrame({100, 100, 50, 50});
        window->addSubview(target);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingView> target;
};

TEST_F(TouchTest, TouchStaysWithTheViewItBeganOn) {
    auto touch = window->beginTouch({110, 120}, 2);
    EXPECT_EQ(touch->view(), target);
    EXPECT_EQ(touch->force(), 2.0);
    EXPECT_DOUBLE_EQ(touch->maximumPossibleForce(), 20.0 / 3.0);
    // (300,300) lies outside the target, yet the move still goes to it, arriving at (200,200) in
    // the target's coordinates.
    window->moveTouch(touch, {300, 300});
    window->endTouch(touch, {310, 300});
    // Ending twice delivers nothing more.
    window->endTouch(touch, {310, 300});

    const std::vector<RecordingView::Call> expected = {
        {"began", {10, 20}}, {"moved", {200, 200}}, {"ended", {210, 200}}};
    EXPECT_EQ(target->calls, expected);
    EXPECT_EQ(touch->phase(), TouchPhase::ended);
    // The previous location is the last move point; neither end call replaces it.
    EXPECT_EQ(touch->previousLocationInWindow(), (Point{300, 300}));
}

TEST_F(TouchTest, CancelledTouchReachesItsView) {
    auto touch = window->beginTouch({110, 110});
    window->cancelTouch(touch);
    ASSERT_EQ(target->calls.size(), 2u);
    EXPECT_EQ(target->calls.back().name, "cancelled");
    EXPECT_EQ(touch->phase(), TouchPhase::cancelled);
}

TEST_F(TouchTest, UnhandledTouchesGoUpTheResponderChain) {
    auto plain = std::make_shared<View>();
    plain->initWithFrame({0, 0, 50, 50});
    // plain covers target's top-left corner, so window point (105,105) hits plain at (5,5). plain
    // does not handle touches, so the phases go up to target, which records (5,5) in its own
    // coordinates.
    target->addSubview(plain);
    EXPECT_EQ(window->tap({105, 105}), plain);
    const std::vector<RecordingView::Call> expected = {{"began", {5, 5}}, {"ended", {5, 5}}};
    EXPECT_EQ(target->calls, expected);
}

TEST_F(TouchTest, HiddenWindowTakesNoTouches) {
    window->setHidden(true);
    auto touch = window->beginTouch({110, 110});
    // A hidden window hit-tests no view, so the touch has no view and ending it delivers nothing.
    EXPECT_EQ(touch->view(), nullptr);
    window->endTouch(touch, {110, 110});
    EXPECT_TRUE(target->calls.empty());
}

}  // namespace
}  // namespace uikit
