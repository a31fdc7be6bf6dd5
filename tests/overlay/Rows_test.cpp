/*
 * Tests how rows of indicators are laid out and moved. It covers where settled discs sit for
 * various module lists, the scale and centre springs a new row starts with, and how the animation
 * multiplier sets their push, bounce and stagger. It checks that hand-edited multipliers still let
 * every spring settle and which indicator is selected when a row comes up. It also covers how rows
 * opened over others lift the rows beneath, and how popStack and dismiss bring rows back or take
 * them away. The helpers read springs from the current spring engine by key: "springAnimation" for
 * scale and "upAnimation" for centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Label.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// The window is 375 x 667; a settled disc's centre sits 37 points above the
// bottom edge.
constexpr double kHomeY = 630;
// Long enough for every spring of these tests to settle.
constexpr double kSettle = 5;

// Defines modules A to E before each test, so settings and presentActions can name them.
class RowsTest : public OverlayFixture {
  protected:
    RowsTest() { defineTestModules({"A", "B", "C", "D", "E"}); }

    static std::vector<QLEWindow::RowEntry> entries(const std::vector<std::string>& names) {
        // One row entry for each name, in the same order.
        return {names.begin(), names.end()};
    }

    static std::shared_ptr<spring::SpringAnimation> springOf(const IndicatorView& indicator,
                                                             const char* key) {
        // Null when no spring with that key runs on the view, e.g. once it has settled.
        return spring::SpringEngine::current().animation(indicator, key);
    }

    // The scale a view is heading for: its spring's target, or where it rests.
    static double scaleTarget(const IndicatorView& indicator) {
        auto animation = springOf(indicator, "springAnimation");
        return animation ? animation->target().x : indicator.scale().x;
    }

    static std::vector<double> heights(const QLEWindow::Row& row) {
        // The current centre y of each indicator, left to right, whether or not a spring is still
        // moving it.
        std::vector<double> ys;
        for (const auto& indicator : row)
            ys.push_back(indicator->center().y);
        return ys;
    }

    static std::vector<double> centreTargetHeights(const QLEWindow::Row& row) {
        std::vector<double> ys;
        for (const auto& indicator : row) {
            auto animation = springOf(*indicator, "upAnimation");
            // The target y when a centre spring runs, else the present y, so the result is where
            // each disc will rest.
            ys.push_back(animation ? animation->target().y : indicator->center().y);
        }
        return ys;
    }

    // With "animationMultiplier" 1, each centre spring begins 0.03 s after the
    // one to its left, the first at `now`.
    static void expectStaggeredCentres(const QLEWindow::Row& row, double now) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            auto centre = springOf(*row[i], "upAnimation");
            // Fails at the first indicator with no centre spring and names its index. A spring
            // with no begin time reads as -1 and fails the time check.
            ASSERT_TRUE(centre) << i;
            EXPECT_NEAR(centre->beginTime().value_or(-1), now + 0.03 * i, 1e-6) << i;
        }
    }

    static std::size_t indicatorsInWindow(const QLEWindow& window) {
        std::size_t count = 0;
        // Counts only IndicatorView subviews, so the helper label and any other views are left
        // out.
        for (const auto& view : window.subviews())
            count += std::dynamic_pointer_cast<IndicatorView>(view) != nullptr;
        return count;
    }

    struct ThreeRows {
        // Rows in the order they were opened: first is the deepest in the stack and third is the
        // current one.
        QLEWindow::Row first;
        QLEWindow::Row second;
        QLEWindow::Row third;
    };

    // [A, B, C] on screen, then [D, E] and [A] opened over it, all settled.
    ThreeRows stackThreeRows(QLEWindow& window) {
        ThreeRows rows;
        window.presentActions(entries({"A", "B", "C"}), false);
        rows.first = window.currentIndicators();
        // Both later calls pass true, so afterwards the stack holds the second and first rows
        // beneath the current [A].
        window.presentActions(entries({"D", "E"}), true);
        rows.second = window.currentIndicators();
        window.presentActions(entries({"A"}), true);
        rows.third = window.currentIndicators();
        // Settled, so callers start from rows at rest; no multiplier is set here, so no stagger
        // applies unless a caller set one.
        device().runFor(kSettle);
        return rows;
    }
};

struct LayoutCase {
    // name labels the instance; centres holds the expected settled x of each disc, left to right.
    const char* name;
    Value modules;  // none: the key is absent
    std::vector<double> centres;
};

// gtest prints a failing parameter by its name alone.
void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

class RowLayoutTest : public RowsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RowLayoutTest, SettledCentres) {
    const LayoutCase& layout = GetParam();
    auto window = this->window();
    Dictionary settings;
    // The "modules" key is left out for the Absent case, so the missing key is covered too.
    if (!layout.modules.isNone())
        settings["modules"] = layout.modules;
    window->setSettings(settings);

    window->presentDelayed();
    // An empty row still shows the label and still holds for the hold timer.
    EXPECT_TRUE(window->holdTimer());
    EXPECT_EQ(window->helperLabel()->alpha(), 1.0);
    device().runFor(kSettle);
    EXPECT_TRUE(window->isShowing());

    const QLEWindow::Row& row = window->currentIndicators();
    ASSERT_EQ(row.size(), layout.centres.size());
    EXPECT_EQ(indicatorsInWindow(*window), layout.centres.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const double x = layout.centres[i];
        // Every disc settles at y 630 in a 50-point square around its centre: the top is 630 - 25
        // = 605 and the left is x - 25.
        EXPECT_EQ(row[i]->center(), (uikit::Point{x, kHomeY}));
        EXPECT_EQ(row[i]->preferedFrame(), (uikit::Rect{x - 25, 605, 50, 50}));
        EXPECT_EQ(row[i]->superview(), window);
    }
}

// Centres come from equal slots across the 375-point width. Five discs get slots of 75, so the
// centres are 37.5, 112.5 and so on; eight get slots of 46.875, narrower than a 50-point disc,
// starting at 23.4375. An unknown name is dropped, so two discs get 187.5-point slots with centres
// 93.75 and 281.25. A non-array or absent list gives no discs.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    RowLayoutTest,
    ::testing::Values(
        LayoutCase{"Five", Array{"A", "B", "C", "D", "E"}, {37.5, 112.5, 187.5, 262.5, 337.5}},
        LayoutCase{"One", Array{"C"}, {187.5}},
        // Narrower slots than a disc: the discs overlap, nothing wraps.
        LayoutCase{"Eight",
                   Array(8, Value("A")),
                   {23.4375, 70.3125, 117.1875, 164.0625, 210.9375, 257.8125, 304.6875, 351.5625}},
        LayoutCase{"UnknownNameClosesUp", Array{"A", "NoSuchModule", "B"}, {93.75, 281.25}},
        LayoutCase{"NotAnArray", Value("A"), {}},
        LayoutCase{"Absent", Value(), {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RowsTest, NewRowSpringsInFromBelowWithStagger) {
    // For a multiplier m the expected push is 2m, the bounce 20m and the stagger 0.03m per index.
    // m is held to 0 to 3, so 50 and infinity act as 3 (6, 60, 0.09), -50 acts as 0, and NaN acts
    // as no setting.
    struct Case {
        std::optional<float> multiplier;
        double velocity;
        double bounciness;
        double stagger;
    };
    // Without the setting the springs have no push, no bounce and no delay.
    // A value the slider cannot set acts as the nearest one it can, and one
    // that is no number as none.
    for (const Case& spec :
         {Case{std::nullopt, 0, 0, 0}, Case{2.0f, 4, 40, 0.06}, Case{3.0f, 6, 60, 0.09},
          Case{50.0f, 6, 60, 0.09}, Case{std::numeric_limits<float>::infinity(), 6, 60, 0.09},
          Case{-50.0f, 0, 0, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}}) {
        SCOPED_TRACE(spec.multiplier.value_or(-1));
        auto window = this->window();
        Dictionary settings;
        if (spec.multiplier)
            settings["animationMultiplier"] = *spec.multiplier;
        window->setSettings(settings);
        // Taken before presenting, so begin times are measured from the moment the springs are
        // made. A spring with no begin time counts as starting now.
        const double now = device().mediaTime();
        window->presentActions(entries({"A", "B", "C", "D", "E"}), false);

        const QLEWindow::Row& row = window->currentIndicators();
        ASSERT_EQ(row.size(), 5u);
        for (std::size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(i);
            const uikit::Point home = row[i]->preferedFrame().center();
            auto scale = springOf(*row[i], "springAnimation");
            auto centre = springOf(*row[i], "upAnimation");
            ASSERT_TRUE(scale && centre);
            // Scale grows from 0 to 0.5, and the centre rises from 200 points below its home to
            // the centre of its preferred frame.
            EXPECT_EQ(scale->target(), (spring::Vector2{0.5, 0.5}));
            EXPECT_EQ(scale->fromValue(), (spring::Vector2{0, 0}));
            EXPECT_EQ(centre->target(), (spring::Vector2{home.x, home.y}));
            EXPECT_EQ(centre->fromValue(), (spring::Vector2{home.x, home.y + 200}));
            for (const auto& animation : {scale, centre}) {
                EXPECT_EQ(animation->velocity(), (spring::Vector2{spec.velocity, spec.velocity}));
                EXPECT_DOUBLE_EQ(animation->bounciness(), spec.bounciness);
                EXPECT_NEAR(animation->beginTime().value_or(now), now + spec.stagger * i, 1e-6);
            }
        }
        // Settled, so the next case reuses the window with no spring still running.
        device().runFor(kSettle);
    }
}

struct MultiplierCase {
    const char* name;
    double multiplier;
};

void PrintTo(const MultiplierCase& multiplier, std::ostream* out) {
    *out << multiplier.name;
}

class HandEditedMultiplierTest : public RowsTest,
                                 public ::testing::WithParamInterface<MultiplierCase> {};

// Far past the slider's 0 to 3, written before the row comes up or while it
// is up, the row moves as at the slider's nearest end: it rises, the
// selection grows and the one before it shrinks back, and it leaves once the
// finger lifts. Every spring comes to rest and leaves the engine, also those
// retargeted and those whose view has gone, so nothing asks for frames.
TEST_P(HandEditedMultiplierTest, RowMovesAsAtTheSlidersNearestEndAndEverySpringComesToRest) {
    const Array modules{"A", "B", "C", "D", "E"};
    const Dictionary handEdited{{"modules", modules},
                                {"animationMultiplier", GetParam().multiplier}};
    const spring::SpringEngine& engine = spring::SpringEngine::current();
    // Written before the window is first fetched, so the window picks up the hand-edited value
    // when it is made.
    writeSettings(handEdited);
    auto window = this->window();
    // Finger down (state 1) brings the row up. Once settled, the middle indicator, index 2, is at
    // full size and index 3 is at half.
    window->setHomeButtonState(1);
    device().runFor(kSettle);
    ASSERT_TRUE(window->isShowing());
    const QLEWindow::Row row = window->currentIndicators();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(heights(row), std::vector<double>(5, kHomeY));
    EXPECT_EQ(row[2]->scale().x, 1.0);
    EXPECT_EQ(row[3]->scale().x, 0.5);
    // No spring is left in the engine: every one has settled and been removed.
    EXPECT_EQ(engine.animationCount(), 0u);

    // Moving the selection right grows index 3 and shrinks index 2 back to half.
    window->selectIndicator(3);
    device().runFor(kSettle);
    EXPECT_EQ(row[3]->scale().x, 1.0);
    EXPECT_EQ(row[2]->scale().x, 0.5);
    EXPECT_EQ(engine.animationCount(), 0u);

    // Brought up at 1 and edited while up; the finger lifts while the
    // selection's springs still run.
    window->setHomeButtonState(0);
    device().runFor(kSettle);
    window->setSettings(Dictionary{{"modules", modules}, {"animationMultiplier", 1.0f}});
    window->setHomeButtonState(1);
    device().runFor(kSettle);
    // The hand-edited value is set again while the row is up at multiplier 1, and then the
    // selection moves.
    window->setSettings(handEdited);
    window->selectIndicator(1);
    const QLEWindow::Row second = window->currentIndicators();
    ASSERT_EQ(second.size(), 5u);
    device().runFor(kSettle);
    EXPECT_EQ(second[1]->scale().x, 1.0);
    EXPECT_EQ(second[2]->scale().x, 0.5);
    window->selectIndicator(0);
    device().runFor(0.1);
    window->setHomeButtonState(0);
    device().runFor(kSettle);
    EXPECT_TRUE(window->currentIndicators().empty());
    EXPECT_EQ(indicatorsInWindow(*window), 0u);
    ASSERT_EQ(engine.animationCount(), 0u);
    // With the row gone and no spring left, the run loop reaches idle.
    EXPECT_TRUE(device().runUntilIdle());
}

// Each value is stored as a double under "animationMultiplier". The cases cover large finite,
// negative, beyond-float and NaN values.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    HandEditedMultiplierTest,
    ::testing::Values(MultiplierCase{"Fifty", 50},
                      MultiplierCase{"Thousand", 1000},
                      MultiplierCase{"MinusFifty", -50},
                      MultiplierCase{"Huge", 1e30},
                      // Past a float's range: infinite once read.
                      MultiplierCase{"PastFloat", 1e39},
                      MultiplierCase{"MinusPastFloat", -1e39},
                      MultiplierCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ActiveCase {
    // selected is the row size divided by 2 in integers: 5 gives 2, 4 gives 2 and 1 gives 0. An
    // empty row also reports 0 but has no selected indicator.
    std::vector<std::string> modules;
    std::uint64_t selected;
};

// gtest prints a failing parameter by its module count.
void PrintTo(const ActiveCase& active, std::ostream* out) {
    *out << active.modules.size() << " modules";
}

class AnimateActiveTest : public RowsTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(AnimateActiveTest, SelectsTheMiddleAndStartsTilt) {
    const ActiveCase& active = GetParam();
    auto window = this->window();
    Array modules(active.modules.begin(), active.modules.end());
    window->setSettings(Dictionary{{"modules", modules}});
    window->setHomeButtonState(1);  // finger down: presents at once, holds 0.5 s
    // 0.6 s passes the 0.5 s hold, so the row has moved from presenting to showing.
    device().runFor(0.6);

    EXPECT_FALSE(window->isPresenting());
    EXPECT_TRUE(window->isShowing());
    EXPECT_EQ(window->lastSelectedIndicator(), static_cast<double>(active.selected));
    EXPECT_EQ(window->selectedIndicator(), static_cast<double>(active.selected));
    // Tilt control is running: the gyroscope is active with interval 0.
    EXPECT_EQ(motion::activeGyroInterval(springBoard), 0.0);
    const QLEWindow::Row& row = window->currentIndicators();
    ASSERT_EQ(row.size(), active.modules.size());
    // An empty row still reports position 0 but has no indicator to compare against.
    if (row.empty()) {
        EXPECT_FALSE(window->currentSelectedIndicator());
        return;
    }
    EXPECT_EQ(window->currentSelectedIndicator(), row[active.selected]);
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(scaleTarget(*row[i]), i == active.selected ? 1.0 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rows,
                         AnimateActiveTest,
                         ::testing::Values(ActiveCase{{"A", "B", "C", "D", "E"}, 2},
                                           ActiveCase{{"A", "B", "C", "D"}, 2},
                                           ActiveCase{{"A"}, 0},
                                           ActiveCase{{}, 0}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.modules.size()) + "Modules";
                         });

TEST_F(RowsTest, ModalRowsLiftTheRowsPutAside) {
    auto window = this->window();
    // A multiplier of 1 gives the 0.03 s stagger that expectStaggeredCentres assumes.
    window->setSettings(Dictionary{{"animationMultiplier", 1.0f}});
    window->presentActions(entries({"A", "B", "C"}), false);
    device().runFor(kSettle);
    const QLEWindow::Row first = window->currentIndicators();

    window->presentActions(entries({"D", "E"}), true);
    // Opening a row over another restarts the lower row's centre springs now, 0.03 s apart, to
    // lift it.
    expectStaggeredCentres(first, device().mediaTime());
    const QLEWindow::Row second = window->currentIndicators();
    ASSERT_EQ(window->indicatorsStack(), std::vector<QLEWindow::Row>{first});
    // Each level put aside lifts a row by 50 points. One level up sits at 630 - 50 = 580 and two
    // at 530, while the current row stays at 630.
    EXPECT_EQ(centreTargetHeights(first), std::vector<double>(3, kHomeY - 50));
    EXPECT_EQ(centreTargetHeights(second), std::vector<double>(2, kHomeY));
    device().runFor(kSettle);
    EXPECT_EQ(heights(first), std::vector<double>(3, kHomeY - 50));
    EXPECT_EQ(heights(second), std::vector<double>(2, kHomeY));

    window->presentActions(entries({"A"}), true);
    device().runFor(kSettle);
    // The stack lists the row put aside most recently first.
    EXPECT_EQ(window->indicatorsStack(), (std::vector<QLEWindow::Row>{second, first}));
    EXPECT_EQ(heights(first), std::vector<double>(3, kHomeY - 100));
    EXPECT_EQ(heights(second), std::vector<double>(2, kHomeY - 50));
    EXPECT_EQ(heights(window->currentIndicators()), std::vector<double>{kHomeY});
    // Lifting moves rows; it leaves their size alone.
    EXPECT_EQ(first[0]->scale().x, 0.5);
    // 3 + 2 + 1 = 6: rows put aside stay in the window.
    EXPECT_EQ(indicatorsInWindow(*window), 6u);
}

TEST_F(RowsTest, PopStackBringsTheLastRowHomeAndLowersTheRest) {
    auto window = this->window();
    window->setSettings(Dictionary{{"animationMultiplier", 1.0f}});
    const ThreeRows rows = stackThreeRows(*window);
    // Recorded before popping, so the check below shows that the restored row keeps the same
    // selection position.
    const double cursor = window->selectedIndicator();

    window->popStack();
    // Both remaining rows get new staggered centre springs at once: the second moves down to home
    // and the first down one level.
    expectStaggeredCentres(rows.second, device().mediaTime());
    expectStaggeredCentres(rows.first, device().mediaTime());
    EXPECT_EQ(window->currentIndicators(), rows.second);
    EXPECT_EQ(window->indicatorsStack(), std::vector<QLEWindow::Row>{rows.first});
    // The row brought back keeps its size: no scale spring.
    EXPECT_FALSE(springOf(*rows.second[0], "springAnimation"));
    device().runFor(kSettle);

    EXPECT_EQ(heights(rows.second), std::vector<double>(2, kHomeY));
    EXPECT_EQ(heights(rows.first), std::vector<double>(3, kHomeY - 50));
    // The popped third row leaves the window once settled, leaving 3 + 2 = 5 indicators.
    EXPECT_FALSE(rows.third[0]->superview());
    EXPECT_EQ(indicatorsInWindow(*window), 5u);
    EXPECT_EQ(window->currentIndicators(), rows.second);
    EXPECT_EQ(window->selectedIndicator(), cursor);

    // In the touch style the row brought back relaxes at once.
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    window->popStack();
    EXPECT_EQ(window->currentIndicators(), rows.first);
    for (const auto& indicator : rows.first)
        EXPECT_EQ(scaleTarget(*indicator), 0.75);
}

TEST_F(RowsTest, PopStackWithNothingStackedOnlySpringsTheRowOut) {
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B"}}});
    window->presentDelayed();
    device().runFor(kSettle);
    ASSERT_TRUE(window->isShowing());

    // With an empty stack, popStack springs the current row out and leaves the window showing with
    // no row, but not presenting.
    window->popStack();
    device().runFor(kSettle);
    EXPECT_TRUE(window->currentIndicators().empty());
    EXPECT_TRUE(window->indicatorsStack().empty());
    EXPECT_EQ(indicatorsInWindow(*window), 0u);
    EXPECT_TRUE(window->isShowing());
    EXPECT_FALSE(window->isPresenting());
}

TEST_F(RowsTest, DismissTakesEveryStackedRowAway) {
    auto window = this->window();
    stackThreeRows(*window);
    window->dismiss();
    device().runFor(kSettle);
    EXPECT_TRUE(window->indicatorsStack().empty());
    EXPECT_TRUE(window->currentIndicators().empty());
    EXPECT_EQ(indicatorsInWindow(*window), 0u);
    // After the dismissal settles, no spring is left in the engine either.
    EXPECT_EQ(spring::SpringEngine::current().animationCount(), 0u);

    // A finger that stays on the sensor counts as active for four tenths
    // after a dismissal.
    sensorEvent(1);
    window->dismiss();
    // Checked at 0.399 s and then at 0.400 s, on either side of the edge.
    device().runFor(0.399);
    EXPECT_TRUE(window->sensorIsActive());
    device().runFor(0.001);
    EXPECT_FALSE(window->sensorIsActive());
}

TEST_F(RowsTest, DismissWhileSpringingInRetargetsTheRunningSprings) {
    auto window = this->window();
    window->setSettings(Dictionary{{"animationMultiplier", 1.0f}});
    window->presentActions(entries({"A", "B", "C", "D", "E"}), false);
    device().runFor(0.05);  // the first two have begun, the rest still wait

    // For each indicator, a snapshot of its spring objects, the centre spring's begin time and its
    // position at the moment of dismissal.
    struct Before {
        std::shared_ptr<spring::SpringAnimation> scale;
        std::shared_ptr<spring::SpringAnimation> centre;
        std::optional<device::Seconds> beginTime;
        uikit::Point position;
    };
    const QLEWindow::Row row = window->currentIndicators();
    std::vector<Before> before;
    for (const auto& indicator : row) {
        auto centre = springOf(*indicator, "upAnimation");
        ASSERT_TRUE(centre);
        before.push_back({springOf(*indicator, "springAnimation"), centre, centre->beginTime(),
                          indicator->center()});
    }

    // Dismissing reuses the spring objects already running. Each centre retargets 100 points below
    // where its view is now, loses its bounce and keeps its begin time, so the ones still waiting
    // start on their original stagger. Each scale retargets to 0.
    window->dismiss();
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        auto scale = springOf(*row[i], "springAnimation");
        auto centre = springOf(*row[i], "upAnimation");
        EXPECT_EQ(scale, before[i].scale);
        EXPECT_EQ(centre, before[i].centre);
        EXPECT_EQ(centre->target(),
                  (spring::Vector2{before[i].position.x, before[i].position.y + 100}));
        EXPECT_EQ(centre->bounciness(), 0.0);
        EXPECT_EQ(centre->beginTime(), before[i].beginTime);
        EXPECT_EQ(scale->target(), (spring::Vector2{0, 0}));
        EXPECT_EQ(scale->bounciness(), 20.0);  // a scale retarget changes the target only
    }
    device().runFor(kSettle);
    // Once settled, every indicator is gone from both the row and the window.
    EXPECT_TRUE(window->currentIndicators().empty());
    EXPECT_EQ(indicatorsInWindow(*window), 0u);
}

TEST_F(RowsTest, ViewLeavesWhenItsCentreSettlesThoughItsScaleStillRuns) {
    auto window = this->window();
    window->setSettings(Dictionary{{"animationMultiplier", 1.0f}});
    window->presentActions(entries({"A", "B", "C", "D", "E"}), false);
    // Settled first, so the dismissal must make new springs rather than retarget running ones.
    device().runFor(kSettle);
    ASSERT_EQ(spring::SpringEngine::current().animationCount(), 0u);
    const QLEWindow::Row row = window->currentIndicators();
    const std::shared_ptr<IndicatorView> last = row.back();

    // Springs made to close a settled row: no bounce, the usual push, and
    // each scale waits twice as long as its centre.
    const double now = device().mediaTime();
    window->dismiss();
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        auto centre = springOf(*row[i], "upAnimation");
        auto scale = springOf(*row[i], "springAnimation");
        ASSERT_TRUE(centre && scale);
        // Index i's centre begins 0.03 s x i after now and its scale 0.06 s x i; both have a push
        // of 2 and no bounce.
        EXPECT_NEAR(centre->beginTime().value_or(now), now + 0.03 * i, 1e-6);
        EXPECT_NEAR(scale->beginTime().value_or(now), now + 0.06 * i, 1e-6);
        for (const auto& animation : {centre, scale}) {
            EXPECT_EQ(animation->bounciness(), 0.0);
            EXPECT_EQ(animation->velocity(), (spring::Vector2{2, 2}));
        }
    }

    // A probe queued for each frame time runs after that frame's springs and
    // their completions, but before anything they queue.
    device::EventLoop& loop = device().loop();
    bool centreDone = false;
    bool inWindowThen = false;
    bool scaleRunningThen = false;
    // Steps one frame at a time, up to 600 frames, until the probe finds the last indicator's
    // centre spring gone.
    for (int frame = 0; frame < 600 && !centreDone; ++frame) {
        const device::Nanoseconds frameTime = loop.nextFrameTime();
        // At the frame where the centre spring finishes, the probe records whether the view is
        // still in the window and whether its scale spring still runs.
        loop.post(&springBoard, frameTime, [&] {
            if (springOf(*last, "upAnimation"))
                return;
            centreDone = true;
            inWindowThen = last->superview() == window;
            scaleRunningThen = springOf(*last, "springAnimation") != nullptr;
        });
        loop.runUntil(frameTime);
    }
    ASSERT_TRUE(centreDone);
    // At that frame the view is still attached and its scale still running, so the removal is
    // queued rather than done inside the completion.
    EXPECT_TRUE(inWindowThen);
    EXPECT_TRUE(scaleRunningThen);

    // Running the queued work removes the view even though its scale spring still runs, and it is
    // no longer in the current row.
    device().runDue();
    EXPECT_FALSE(last->superview());
    EXPECT_TRUE(springOf(*last, "springAnimation"));
    EXPECT_EQ(
        std::count(window->currentIndicators().begin(), window->currentIndicators().end(), last),
        0);
}

}  // namespace
}  // namespace quillet
