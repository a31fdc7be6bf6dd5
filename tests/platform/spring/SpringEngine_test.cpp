/*
 * Tests SpringEngine driving view properties on the device's frame loop. The fixture launches
 * SpringBoard, enters its scope, takes that process's engine, and animates a fresh view's center
 * or scale under a key. Tests advance time one frame with runFrame or to a given time with
 * runUntil or runUntilIdle. They then compare the view with the target, or with SpringSolver run
 * over the same number of 1 ms steps. They cover settling, begin times, retargeting, non-finite
 * velocities, replacement and removal with their completions, resting values per property, and
 * releasing a view that leaves its superview.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/System.h"
#include "platform/spring/SpringAnimation.h"
#include "platform/spring/SpringEngine.h"
#include "platform/spring/SpringSolver.h"
#include "platform/uikit/View.h"
#include "tests/support/TemporaryFolder.h"

namespace spring {
namespace {

// Adding another animation under the same key on the same view replaces the one there.
constexpr const char* kKey = "springAnimation";

class SpringEngineTest : public ::testing::Test {
  protected:
    // No start value is set, so the spring starts from the view's value when it starts. Bounciness
    // 0 gives no overshoot at all.
    std::shared_ptr<SpringAnimation> centerSpring(Vector2 target, double bounciness = 0) {
        auto animation = std::make_shared<SpringAnimation>(Property::center);
        animation->setTarget(target);
        animation->setBounciness(bounciness);
        return animation;
    }

    // Runs exactly the next frame.
    void runFrame() { device.loop().runUntil(device.loop().nextFrameTime()); }

    // Gives the center as a Vector2 so it compares directly with targets.
    Vector2 center() const { return {view->center().x, view->center().y}; }

    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::ProcessScope scope{springBoard};
    // scope is declared before engine, so current() returns the engine of SpringBoard.
    SpringEngine& engine = SpringEngine::current();
    std::shared_ptr<uikit::View> view = std::make_shared<uikit::View>();
    // Each completion call appends its finished flag, so the sequence shows both the order and the
    // count of calls.
    std::vector<bool> completions;
};

struct SettleCase {
    const char* name;
    Property property;
    Vector2 from;
    Vector2 target;
};

class SpringSettleTest : public SpringEngineTest, public ::testing::WithParamInterface<SettleCase> {
  protected:
    // Reads whichever property the case animates.
    Vector2 value() const {
        if (GetParam().property == Property::scale)
            return {view->scale().x, view->scale().y};
        return center();
    }
};

// After one frame the value must have moved but not reached the target. At idle it must equal the
// target exactly, be detached, have completed once with true, and have taken under 1.5 s.
TEST_P(SpringSettleTest, EndsExactlyOnTargetThenDetachesCompletesAndStopsFrames) {
    auto animation = std::make_shared<SpringAnimation>(GetParam().property);
    animation->setFromValue(GetParam().from);
    animation->setTarget(GetParam().target);
    engine.add(view, kKey, animation);
    // The completion is attached after add, and it still fires when the spring settles.
    animation->setCompletion([this](bool finished) { completions.push_back(finished); });

    runFrame();
    EXPECT_EQ(engine.animation(*view, kKey), animation);
    EXPECT_NE(value(), GetParam().from);
    EXPECT_NE(value(), GetParam().target);

    EXPECT_TRUE(device.runUntilIdle());
    EXPECT_EQ(value(), GetParam().target);
    EXPECT_EQ(engine.animation(*view, kKey), nullptr);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_LT(device.now(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Properties,
    SpringSettleTest,
    ::testing::Values(SettleCase{"Scale", Property::scale, {1, 1}, {1.5, 0.5}},
                      SettleCase{"Center", Property::center, {10, 20}, {200, -40}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SpringEngineTest, FramesCarryTheirPartStepSoTimeIsNeverLost) {
    view->setCenter({0, 0});
    engine.add(view, kKey, centerSpring({100, 0}, 4));
    // Thirty frames of 16.67 ms: 500 steps of 1 ms in all.
    for (int frame = 0; frame < 30; ++frame)
        runFrame();
    // The frame clock lands exactly on 0.5 s, so the sum of carried part steps must come to 500.
    ASSERT_EQ(device.now(), 0.5);

    const SpringSolver solver(4);
    // Solver positions are offsets from the target: starting at 0 toward 100 is -100, so the view
    // sits at 100 plus the solver's offset.
    const SpringState expected = solver.step({{-100, 0}, {0, 0}}, 500);
    EXPECT_DOUBLE_EQ(center().x, 100 + expected.position.x);
}

TEST_F(SpringEngineTest, OvershootGrowsWithBounciness) {
    std::vector<double> overshoots;
    for (const double bounciness : {0.0, 4.0, 12.0}) {
        view->setCenter({0, 0});
        auto animation = centerSpring({100, 0}, bounciness);
        engine.add(view, kKey, animation);
        double farthest = 0;
        // The engine detaches the animation once it settles; farthest then holds the largest x
        // reached, and each round reuses kKey.
        while (engine.animation(*view, kKey)) {
            runFrame();
            farthest = std::max(farthest, view->center().x);
        }
        overshoots.push_back(farthest - 100);
    }
    // With bounciness 0 the center never passes 100, so the overshoot is exactly 0.
    EXPECT_EQ(overshoots[0], 0);
    EXPECT_GT(overshoots[1], 0.5);
    EXPECT_GT(overshoots[2], overshoots[1]);
}

TEST_F(SpringEngineTest, BeginTimeLeavesThePropertyAloneUntilThenAndAppliesTheStartValue) {
    view->setCenter({5, 5});
    auto animation = centerSpring({100, 100});
    animation->setFromValue(Vector2{50, 50});
    animation->setBeginTime(device::mediaTime() + 0.5);
    engine.add(view, kKey, animation);

    // Before the begin time the view keeps 5,5 and the animation stays attached without changing
    // the view.
    device.runUntil(0.49);
    EXPECT_EQ(center(), (Vector2{5, 5}));
    EXPECT_EQ(engine.animation(*view, kKey), animation);

    device.runUntil(0.5);
    // At the begin time the start value 50,50 is written to the view before any spring step.
    EXPECT_EQ(center(), (Vector2{50, 50}));
    runFrame();
    EXPECT_GT(center().x, 50);
    EXPECT_LT(center().x, 100);
}

TEST_F(SpringEngineTest, WithoutStartValueBeginsFromTheValueAtItsBeginTime) {
    view->setCenter({5, 5});
    auto animation = centerSpring({100, 100});
    animation->setBeginTime(device::mediaTime() + 0.5);
    engine.add(view, kKey, animation);
    device.runUntil(0.3);
    // This change comes before the begin time, so the spring starts from 20,20 and not from 5,5.
    view->setCenter({20, 20});

    device.runUntil(0.5);
    EXPECT_EQ(center(), (Vector2{20, 20}));
    runFrame();
    EXPECT_GT(center().x, 20);
}

TEST_F(SpringEngineTest, RetargetCarriesOnFromThePresentValueAndVelocity) {
    view->setCenter({0, 0});
    auto animation = centerSpring({100, 0}, 4);
    engine.add(view, kKey, animation);
    // Frame 6 falls on a whole millisecond, so no step is left pending.
    device.runUntil(0.1);
    const Vector2 present = center();
    const Vector2 velocity = animation->velocity();
    // The spring is moving fast toward 100, so carrying its velocity over makes a real difference
    // to the path.
    ASSERT_GT(velocity.x, 100);

    // Retargeting keeps the same animation attached instead of starting a new one.
    animation->setTarget({-100, 0});
    EXPECT_EQ(engine.animation(*view, kKey), animation);
    // The same spring started afresh where the first one is.
    auto other = std::make_shared<uikit::View>();
    auto fresh = centerSpring({-100, 0}, 4);
    fresh->setFromValue(present);
    fresh->setVelocity(velocity);
    engine.add(other, kKey, fresh);

    for (int frame = 0; frame < 30; ++frame) {
        runFrame();
        // Within 1e-9 for 30 frames, the retargeted spring moves like a fresh one started from the
        // same position and velocity.
        EXPECT_NEAR(view->center().x, other->center().x, 1e-9);
    }
    EXPECT_TRUE(device.runUntilIdle());
    EXPECT_EQ(center(), (Vector2{-100, 0}));
}

// Each round sets a new animation under the same key; the previous round ran to idle, so nothing
// is attached by then.
TEST_F(SpringEngineTest, PushThatIsNoFiniteNumberIsDroppedAndTheSpringSettles) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double push : {kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(push);
        view->setCenter({0, 0});
        auto animation = centerSpring({100, 0});
        animation->setVelocity({push, 50});
        engine.add(view, kKey, animation);
        runFrame();
        EXPECT_TRUE(std::isfinite(center().x));
        // The finite component keeps its push.
        EXPECT_GT(center().y, 0);

        animation->setVelocity({0, push});
        // The whole velocity reads back as zero, not only the non-finite part. The earlier x push
        // of 0 is gone as well.
        EXPECT_EQ(animation->velocity(), (Vector2{0, 0}));
        runFrame();
        EXPECT_TRUE(std::isfinite(center().y));
        EXPECT_TRUE(device.runUntilIdle());
        // With the bad push dropped, the spring still settles exactly on 100,0.
        EXPECT_EQ(center(), (Vector2{100, 0}));
    }
}

TEST_F(SpringEngineTest, BouncinessChangedWhileRunningTakesEffect) {
    view->setCenter({0, 0});
    auto animation = centerSpring({100, 0}, 0);
    engine.add(view, kKey, animation);
    runFrame();
    // The change applies to the running spring: from bounciness 0 it now passes 105 on its way to
    // 100.
    animation->setBounciness(12);
    double farthest = 0;
    while (engine.animation(*view, kKey)) {
        runFrame();
        farthest = std::max(farthest, view->center().x);
    }
    EXPECT_GT(farthest, 105);
}

TEST_F(SpringEngineTest, ReplacedAndRemovedAnimationsCompleteUnfinished) {
    view->setCenter({0, 0});
    auto first = centerSpring({100, 0});
    first->setCompletion([this](bool finished) { completions.push_back(finished); });
    engine.add(view, kKey, first);
    runFrame();

    auto second = centerSpring({-100, 0});
    engine.add(view, kKey, second);
    // Replacing first under the same key completes it at once with false. second has no
    // completion, so only that one flag is recorded.
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(engine.animation(*view, kKey), second);

    runFrame();
    const Vector2 before = center();
    // Removing the animation leaves the view where it is and records no completion, so the center
    // stays at before.
    engine.remove(*view, kKey);
    EXPECT_EQ(engine.animation(*view, kKey), nullptr);
    EXPECT_TRUE(device.runUntilIdle());
    EXPECT_EQ(center(), before);
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(SpringEngineTest, CompletionMayChainTheNextAnimationUnderTheSameKey) {
    view->setScale({1, 1});
    auto up = std::make_shared<SpringAnimation>(Property::scale);
    up->setTarget({1.2, 1.2});
    auto down = std::make_shared<SpringAnimation>(Property::scale);
    down->setTarget({1, 1});
    down->setCompletion([this](bool finished) { completions.push_back(finished); });
    // When this completion runs, up is already detached, so down can be added under the same key.
    // up ignores its own flag, and only down records true.
    up->setCompletion([&](bool) {
        EXPECT_EQ(engine.animation(*view, kKey), nullptr);
        engine.add(view, kKey, down);
    });
    engine.add(view, kKey, up);

    EXPECT_TRUE(device.runUntilIdle());
    EXPECT_EQ(view->scale(), (uikit::Scale{1, 1}));
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(SpringEngineTest, TheRestingValueIsTheTargetOfTheLastAnimationOnTheProperty) {
    // A view no animation has driven has no resting value and no former one.
    EXPECT_EQ(engine.restingValue(*view, Property::center), std::nullopt);
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), std::nullopt);
    view->setCenter({7, 8});
    view->setScale({0.25, 0.25});
    // Waiting for its begin time counts.
    auto rise = centerSpring({100, 100});
    rise->setBeginTime(device::mediaTime() + 0.5);
    engine.add(view, kKey, rise);
    auto grow = std::make_shared<SpringAnimation>(Property::scale);
    grow->setTarget({1, 1});
    engine.add(view, "scale", grow);
    // restingValue is the target of the latest animation on the property, across keys, even while
    // it waits for its begin time.
    EXPECT_EQ(engine.restingValue(*view, Property::center), (Vector2{100, 100}));
    EXPECT_EQ(engine.restingValue(*view, Property::scale), (Vector2{1, 1}));
    EXPECT_EQ(engine.restingValue(*std::make_shared<uikit::View>(), Property::center),
              std::nullopt);
    // Before, nothing drove the view: it was to rest where it stood.
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), (Vector2{7, 8}));
    EXPECT_EQ(engine.formerRestingValue(*view, Property::scale), (Vector2{0.25, 0.25}));

    // Retargeting moves the resting value to 50,50 and makes the old target 100,100 the former
    // one.
    rise->setTarget({50, 50});
    EXPECT_EQ(engine.restingValue(*view, Property::center), (Vector2{50, 50}));
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), (Vector2{100, 100}));
    // Aimed again where it heads, it still was to rest where it was before.
    rise->setTarget({50, 50});
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), (Vector2{100, 100}));
    engine.add(view, "drift", centerSpring({-10, 0}));
    // The drift animation under another key now decides the center's resting value, and rise's
    // 50,50 becomes the former.
    EXPECT_EQ(engine.restingValue(*view, Property::center), (Vector2{-10, 0}));
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), (Vector2{50, 50}));
    // One replacing another under its key was to rest where that one was.
    engine.add(view, "scale", std::make_shared<SpringAnimation>(Property::scale));
    // The replaced animation's target 1,1 becomes the former resting value for scale.
    EXPECT_EQ(engine.formerRestingValue(*view, Property::scale), (Vector2{1, 1}));

    EXPECT_TRUE(device.runUntilIdle());
    // After everything settles, no property has a resting value or a former one.
    EXPECT_EQ(engine.restingValue(*view, Property::center), std::nullopt);
    EXPECT_EQ(engine.restingValue(*view, Property::scale), std::nullopt);
    EXPECT_EQ(engine.formerRestingValue(*view, Property::center), std::nullopt);
}

TEST_F(SpringEngineTest, ViewLeavingItsWindowMidwayStillSettlesAndIsReleased) {
    auto superview = std::make_shared<uikit::View>();
    auto moving = std::make_shared<uikit::View>();
    superview->addSubview(moving);
    engine.add(moving, kKey, centerSpring({100, 100}));
    runFrame();

    moving->removeFromSuperview();
    const std::weak_ptr<uikit::View> released = moving;
    moving.reset();
    // After the superview drops it and the local pointer is reset, the engine still keeps the view
    // alive while it animates.
    EXPECT_FALSE(released.expired());
    EXPECT_TRUE(device.runUntilIdle());
    // Once the spring settles, the engine lets go of the view and the weak pointer expires.
    EXPECT_TRUE(released.expired());
}

}  // namespace
}  // namespace spring
