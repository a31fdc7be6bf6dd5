/*
 * Checks which view View::hitTest picks for a point. A view that is hidden, nearly transparent,
 * not interactive, a label or outside its parent's frame passes the hit to its superview or gives
 * none. Later subviews answer before earlier ones, and points are converted through each view's
 * centre, bounds origin and scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

using HitTestTest = UIKitFixture;

// One child setup: a name for failure messages, a change applied to the child, and whether the
// child should still answer.
struct ChildState {
    std::string name;
    std::function<void(View&)> apply;
    bool childAnswers;
};

TEST_F(HitTestTest, ViewsThatCannotBeTouchedLeaveTheHitToTheirSuperview) {
    // The two alpha rows bracket the cutoff: 0.01 still takes the hit and 0.005 does not.
    const ChildState cases[] = {
        {"visible", [](View&) {}, true},
        {"hidden", [](View& v) { v.setHidden(true); }, false},
        {"alpha 0.005", [](View& v) { v.setAlpha(0.005); }, false},
        {"alpha 0.01", [](View& v) { v.setAlpha(0.01); }, true},
        {"interaction off", [](View& v) { v.setUserInteractionEnabled(false); }, false},
    };
    for (const ChildState& state : cases) {
        auto parent = makeView({0, 0, 100, 100});
        auto child = makeView({10, 10, 20, 20});
        parent->addSubview(child);
        state.apply(*child);
        // (15, 15) lies inside the child's frame, which spans 10 to 30, so a child that refuses
        // the hit leaves it to the parent that contains the point.
        auto expected = state.childAnswers ? child : parent;
        EXPECT_EQ(parent->hitTest({15, 15}, nullptr), expected) << state.name;
    }
}

TEST_F(HitTestTest, TheParentsStateHidesItsWholeTree) {
    auto parent = makeView({0, 0, 100, 100});
    auto child = makeView({10, 10, 20, 20});
    parent->addSubview(child);
    parent->setUserInteractionEnabled(false);
    // A parent with interaction off gives nullptr, not its child, although the child contains the
    // point.
    EXPECT_EQ(parent->hitTest({15, 15}, nullptr), nullptr);
}

TEST_F(HitTestTest, FrontMostSubviewAnswersFirst) {
    auto parent = makeView({0, 0, 100, 100});
    auto back = makeView({0, 0, 50, 50});
    auto front = makeView({25, 25, 50, 50});
    parent->addSubview(back);
    parent->addSubview(front);
    // (30, 30) lies in back (0 to 50) and in front (25 to 75), and front was added last, so it
    // wins. (10, 10) lies only in back, and (90, 90) lies in neither, so the parent answers.
    EXPECT_EQ(parent->hitTest({30, 30}, nullptr), front);
    EXPECT_EQ(parent->hitTest({10, 10}, nullptr), back);
    EXPECT_EQ(parent->hitTest({90, 90}, nullptr), parent);
}

TEST_F(HitTestTest, ALabelOnTopLetsTouchesThrough) {
    auto parent = makeView({0, 0, 100, 100});
    auto button = makeView({0, 0, 50, 50});
    auto label = runtime::allocAs<Label>("UILabel");
    label->initWithFrame({0, 0, 50, 50});
    parent->addSubview(button);
    parent->addSubview(label);
    // The label covers the button completely, yet the hit falls through it to the button beneath.
    EXPECT_EQ(parent->hitTest({10, 10}, nullptr), button);
}

TEST_F(HitTestTest, PointOutsideTheParentMissesSubviewsThatStickOut) {
    auto parent = makeView({0, 0, 100, 100});
    auto child = makeView({80, 80, 50, 50});
    parent->addSubview(child);
    EXPECT_EQ(parent->hitTest({90, 90}, nullptr), child);
    // (110, 110) is still inside the child's frame, which reaches 130, but it lies outside the
    // parent, so nothing answers.
    EXPECT_EQ(parent->hitTest({110, 110}, nullptr), nullptr);
}

TEST_F(HitTestTest, PointsAreConvertedThroughCentreBoundsAndScale) {
    auto root = makeView({0, 0, 400, 400});
    // Centred at (200, 200), drawn at half size: covers 150...250 on screen.
    auto scaled = makeView({100, 100, 200, 200});
    scaled->setScale({0.5, 0.5});
    // A bounds origin of (1000, 1000) with size 200 puts scaled's own centre at (1100, 1100),
    // which is where inner's frame starts.
    scaled->setBounds({1000, 1000, 200, 200});
    auto inner = makeView({1100, 1100, 20, 20});
    root->addSubview(scaled);
    scaled->addSubview(inner);

    // (200, 200) on screen is the bounds' centre (1100, 1100): inner's corner.
    EXPECT_EQ(scaled->convertPointFrom({200, 200}, root.get()), (Point{1100, 1100}));
    // (205, 205) is 5 screen points past the drawn centre. At half scale that is 10 bounds units,
    // so (1110, 1110) in scaled and (10, 10) in inner.
    EXPECT_EQ(inner->convertPointFrom({205, 205}, nullptr), (Point{10, 10}));
    EXPECT_EQ(inner->convertPointTo({10, 10}, root.get()), (Point{205, 205}));
    EXPECT_EQ(root->hitTest({205, 205}, nullptr), inner);
    // (199, 199) converts to (1098, 1098), just before inner's origin, so scaled itself answers.
    EXPECT_EQ(root->hitTest({199, 199}, nullptr), scaled);
    // Inside the unscaled frame but outside the drawn one.
    EXPECT_EQ(root->hitTest({120, 120}, nullptr), root);
}

TEST_F(HitTestTest, ZeroScaleViewIsNeverHit) {
    auto root = makeView({0, 0, 100, 100});
    auto child = makeView({0, 0, 100, 100});
    child->setScale({0, 0});
    root->addSubview(child);
    // A view scaled to zero covers no points, so the hit goes to root even though the child's
    // frame fills it.
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), root);
}

}  // namespace
}  // namespace uikit
