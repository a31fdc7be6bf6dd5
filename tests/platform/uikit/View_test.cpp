/*
 * Checks UIView geometry, hierarchy, inherited tint, default values, runtime messaging and
 * animation timing, on views made through the runtime on the fixture's device. Frame, centre and
 * bounds are tied together: setting the frame sets the centre and the bounds size, and a scale
 * changes only the frame, about a centre that stays put. The animation test moves the device clock
 * forward to check when the completion runs.
 */
#include "platform/uikit/View.h"

#include <gtest/gtest.h>

#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/Label.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

using ViewTest = UIKitFixture;

TEST_F(ViewTest, SetFrameSetsCentreAndBoundsSize) {
    auto view = makeView({10, 20, 100, 50});
    // The centre is the middle of the frame: (10 + 100/2, 20 + 50/2) = (60, 45).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(view->frame(), (Rect{10, 20, 100, 50}));
}

TEST_F(ViewTest, ScaleChangesOnlyTheFrameAboutTheCentre) {
    auto view = makeView({10, 20, 100, 50});
    view->setScale({0.5, 2});
    // The scaled size is 100*0.5 by 50*2, which is 50 by 100, centred on (60,45): origin (60-25,
    // 45-50) = (35,-5).
    EXPECT_EQ(view->frame(), (Rect{35, -5, 50, 100}));
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));

    // A frame set while scaled comes out as asked.
    view->setFrame({0, 0, 40, 40});
    EXPECT_EQ(view->frame(), (Rect{0, 0, 40, 40}));
    // The bounds size is the frame size divided by the scale: 40/0.5 = 80 and 40/2 = 20.
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 80, 20}));
}

TEST_F(ViewTest, AddSubviewMovesTheViewAndPutsItOnTop) {
    auto first = makeView({});
    auto second = makeView({});
    auto child = makeView({});
    auto other = makeView({});
    first->addSubview(child);
    first->addSubview(other);
    // Adding child to another view takes it out of first.
    second->addSubview(child);
    EXPECT_EQ(first->subviews(), std::vector<std::shared_ptr<View>>{other});
    EXPECT_EQ(second->subviews(), std::vector<std::shared_ptr<View>>{child});
    EXPECT_EQ(child->superview(), second);

    second->addSubview(other);
    // Adding a view that is already a subview moves it to the end of the list, which puts it on
    // top.
    second->addSubview(child);
    EXPECT_EQ(second->subviews(), (std::vector<std::shared_ptr<View>>{other, child}));

    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(second->subviews(), std::vector<std::shared_ptr<View>>{other});
}

TEST_F(ViewTest, RefusesToHoldItsOwnAncestor) {
    auto parent = makeView({});
    auto child = makeView({});
    parent->addSubview(child);
    // parent is child's ancestor, and the second call adds child to itself, so neither add takes
    // place and the tree stays as it was.
    child->addSubview(parent);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(parent->superview(), nullptr);
}

TEST_F(ViewTest, RemovingTheLastReferenceFromTheTreeIsSafe) {
    auto parent = makeView({});
    std::weak_ptr<View> weakChild;
    {
        auto child = makeView({});
        parent->addSubview(child);
        weakChild = child;
    }
    // The temporary from lock() keeps the child alive through the call; once the call ends,
    // nothing owns the child.
    weakChild.lock()->removeFromSuperview();
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(ViewTest, TintComesFromTheNearestViewThatSetsOne) {
    auto parent = makeView({});
    auto child = makeView({});
    parent->addSubview(child);
    EXPECT_EQ(child->tintColor(), Color::systemBlue());
    parent->setTintColor(Color::white());
    // The child sets no tint of its own, so it takes the parent's. Before that, with no tint set
    // anywhere, it got the default system blue.
    EXPECT_EQ(child->tintColor(), Color::white());
    child->setTintColor(Color::black());
    EXPECT_EQ(child->tintColor(), Color::black());
}

TEST_F(ViewTest, LayerAndLabelStartWithThePlatformDefaults) {
    auto view = makeView({});
    EXPECT_EQ(view->layer().shadowRadius(), 3.0);
    EXPECT_EQ(view->layer().shadowOpacity(), 0.0);
    EXPECT_EQ(view->layer().shadowOffset(), (Size{0, -3}));
    view->setClipsToBounds(true);
    // Clipping to bounds is kept on the layer as masksToBounds.
    EXPECT_TRUE(view->layer().masksToBounds());

    auto label = runtime::allocAs<Label>("UILabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textAlignment(), TextAlignment::natural);
    EXPECT_EQ(label->textColor(), Color::black());
    EXPECT_EQ(label->font(), Font::systemFont(17));
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST_F(ViewTest, InitWithFrameThroughTheRuntimeAndToNoView) {
    runtime::Id view = runtime::classNamed("UIView")->alloc();
    EXPECT_TRUE(runtime::msgSend<bool>(view, "initWithFrame:", Rect{1, 2, 3, 4}));
    EXPECT_EQ(runtime::msgSend<Rect>(view, "frame"), (Rect{1, 2, 3, 4}));
    // A message sent to no object answers false.
    EXPECT_FALSE(runtime::msgSend<bool>(nullptr, "initWithFrame:", Rect{1, 2, 3, 4}));
}

TEST_F(ViewTest, RegisteringAgainKeepsReplacedMethods) {
    runtime::Class* cls = runtime::classNamed("UIView");
    cls->replaceMethod("frame", [](const runtime::Id&, runtime::Arguments&) -> std::any {
        return Rect{9, 9, 9, 9};
    });
    // Registering the classes again leaves the replaced frame method in place.
    registerClasses(runtime::ClassTable::current());
    EXPECT_EQ(runtime::msgSend<Rect>(cls->alloc(), "frame"), (Rect{9, 9, 9, 9}));
}

TEST_F(ViewTest, AnimateAppliesChangesAtOnceAndRecordsTheAnimation) {
    // The clock moves to 2 first, so the recorded animation shows 2.0 beside its 0.3 duration.
    device().runFor(2);
    auto view = makeView({});
    bool finished = false;
    View::animate(
        0.3, [&] { view->setAlpha(0); }, [&](bool done) { finished = done; });
    // The change is applied at once, not spread over the duration.
    EXPECT_EQ(view->alpha(), 0.0);
    ASSERT_EQ(View::animations().size(), 1u);
    EXPECT_EQ(View::animations().back(), (ViewAnimation{0.3, 2.0}));

    device().runFor(0.29);
    EXPECT_FALSE(finished);
    // 0.29 + 0.02 = 0.31 passes the 0.3 duration, so the completion runs with true.
    device().runFor(0.02);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace uikit
