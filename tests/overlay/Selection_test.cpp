/*
 * Tests how the overlay window moves its cursor (selectedIndicator) and its rounded selection
 * (lastSelectedIndicator). The inputs are direct selectIndicator calls, tilt samples, gyro samples
 * and drags. Most tests start from the fixture's five-module row with the middle selected. They
 * then check scale spring targets, counted sounds, the action log and the press state driven by
 * drag force.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/motion/GyroFeed.h"
#include "platform/spring/SpringEngine.h"
#include "tests/overlay/SelectionFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

// ---- Selection ----

TEST_F(SelectionTest, NewIndexSpringsTheRowAndPlaysOnce) {
    // Multiplier 0.5 halves the spring values checked below. Selecting 0 and then running 5 s lets
    // the springs settle before the sound count is taken.
    auto window = showFive({{"feedbackWhileScrolling", true}, {"animationMultiplier", 0.5f}});
    window->selectIndicator(0);
    device().runFor(5);
    const std::size_t before = sounds(kSelectionSound);

    // A new index plays the selection sound once and restarts every indicator's scale spring, with
    // 1.0 for the new pick and 0.5 for the rest.
    window->selectIndicator(2);
    EXPECT_EQ(sounds(kSelectionSound), before + 1);
    const QLEWindow::Row& row = window->currentIndicators();
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{0.5, 0.5, 1.0, 0.5, 0.5}));
    for (const auto& indicator : row)
        expectNewScaleSpring(*indicator, 0.5f);
    EXPECT_EQ(window->currentSelectedIndicator(), row[2]);
    EXPECT_EQ(window->selectedIndicator(), 2.0);
    EXPECT_EQ(window->lastSelectedIndicator(), 2.0);

    // Selecting the index that is already selected plays nothing more.
    window->selectIndicator(2);
    EXPECT_EQ(sounds(kSelectionSound), before + 1);
}

TEST_F(SelectionTest, SameIndexOnlyCancelsTheTimers) {
    // A fresh window has the cursor and the last selection at 0.
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B"}}, {"feedbackWhileScrolling", true}});
    // presentDelayed starts the hold without showing the row, so a hold timer is pending.
    window->presentDelayed();
    ASSERT_TRUE(window->holdTimer());

    // Index 0 matches both the cursor and the last selection, so the only effect is that the hold
    // timer is cancelled: no sound, no selected view, and scales stay at 0.5.
    window->selectIndicator(0);
    EXPECT_FALSE(window->holdTimer());
    EXPECT_TRUE(audio::playedSounds(springBoard).empty());
    EXPECT_FALSE(window->currentSelectedIndicator());
    EXPECT_EQ(scaleTargets(window->currentIndicators()), (std::vector<double>{0.5, 0.5}));
    device().runFor(1);
    EXPECT_FALSE(window->isShowing());  // the hold never ended

    window->dismiss();
    window->setHomeButtonState(1);
    ASSERT_TRUE(window->presentDelayTimer());
    // After dismissal a resting finger starts the present delay timer, and this call is expected
    // to cancel it as well.
    window->selectIndicator(1);
    EXPECT_FALSE(window->presentDelayTimer());
}

TEST_F(SelectionTest, IndexThatMatchesNothingShrinksAllAndKeepsTheSelected) {
    // Both indices lie outside the five positions. Each pass builds a fresh row.
    for (const std::uint64_t index : {QLEWindow::kNoIndicator, std::uint64_t{7}}) {
        SCOPED_TRACE(index);
        auto window = showFive({{"feedbackWhileScrolling", true}, {"feedbackOnPress", true}});
        const std::shared_ptr<IndicatorView> selected = window->currentSelectedIndicator();
        ASSERT_EQ(selected, window->currentIndicators()[2]);
        const std::size_t before = sounds(kSelectionSound);
        const std::size_t pressesBefore = sounds(kPressSound);
        const std::size_t actionsBefore = actionsRun();

        // The sound still plays and every view shrinks to 0.5, but the previous selected view
        // stays current. The cursor becomes 7, or 2^64 as a double for kNoIndicator.
        window->selectIndicator(index);
        EXPECT_EQ(sounds(kSelectionSound), before + 1);
        EXPECT_EQ(scaleTargets(window->currentIndicators()), std::vector<double>(5, 0.5));
        EXPECT_EQ(window->currentSelectedIndicator(), selected);
        const double position = index == QLEWindow::kNoIndicator ? kNoPosition : 7.0;
        EXPECT_EQ(window->lastSelectedIndicator(), position);
        EXPECT_EQ(window->selectedIndicator(), position);

        // A press then plays its sound and runs nothing.
        window->homeButtonTouchDown();
        EXPECT_EQ(sounds(kPressSound), pressesBefore + 1);
        EXPECT_EQ(actionsRun(), actionsBefore);
        EXPECT_EQ(scaleTargets(window->currentIndicators()), std::vector<double>(5, 0.5));

        // Closing and settling lets the next pass's showFive start from a closed row.
        window->dismiss();
        device().runFor(5);
    }
}

// ---- Tilt ----

TEST_F(SelectionTest, TiltDeadZoneDirectionAndStyle) {
    // step is the expected cursor change from one sample. It equals rate × 0.038 × multiplier,
    // negated unless the tilt is inverted, and it is zero inside the 0.1 dead zone. For example,
    // rate 0.1 with multiplier 1 gives −0.0038, and multiplier 2 gives −0.0076.
    struct Case {
        const char* name;
        double rate;
        bool invert;
        float multiplier;
        std::uint64_t style;
        double step;
    };
    const Case cases[] = {
        {"inside the dead zone", 0.09, false, 1.0f, QLEWindow::ControlStyleTilt, 0},
        {"inside, other way", -0.09, false, 1.0f, QLEWindow::ControlStyleTilt, 0},
        {"edge of the dead zone", 0.1, false, 1.0f, QLEWindow::ControlStyleTilt, -0.0038},
        {"inverted", 0.1, true, 1.0f, QLEWindow::ControlStyleTilt, 0.0038},
        {"other way", -0.1, false, 1.0f, QLEWindow::ControlStyleTilt, 0.0038},
        {"twice the multiplier", 0.1, false, 2.0f, QLEWindow::ControlStyleTilt, -0.0076},
        {"no multiplier", 0.5, false, 0.0f, QLEWindow::ControlStyleTilt, 0},
        {"drag style", 0.5, false, 1.0f, QLEWindow::ControlStyleDrag, 0},
    };
    auto window = showFive();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Dictionary settings{{"invertTilt", test.invert}};
        // A zero multiplier leaves the key out of the new settings, so the "no multiplier" case
        // checks that a row with no tiltMultiplier does not move.
        if (test.multiplier != 0)
            settings["tiltMultiplier"] = test.multiplier;
        window->setSettings(settings);
        window->setControlStyle(test.style);
        const double before = window->selectedIndicator();
        window->tiltSample(test.rate);
        EXPECT_NEAR(window->selectedIndicator() - before, test.step, 1e-12);
        // Steps this small never move the rounded selection off 2.
        EXPECT_EQ(window->lastSelectedIndicator(), 2.0);
        // Switched back each pass, so the case after the drag style starts in tilt style again.
        window->setControlStyle(QLEWindow::ControlStyleTilt);
    }
}

TEST_F(SelectionTest, TiltChangesOnlyHalfAPositionPastTheSelection) {
    auto window = showFive({{"tiltMultiplier", 1.0f}, {"feedbackWhileScrolling", true}});
    ASSERT_EQ(window->selectedIndicator(), 2.0);
    const std::size_t before = sounds(kSelectionSound);
    struct Step {
        double rate;
        double cursor;
        double selected;
    };
    // 2.5 rounds up; from 3 the cursor must fall below 2.5 to select 2.
    const Step steps[] = {
        {-kQuarterRate, 2.25, 2}, {-kQuarterRate, 3.0, 3}, {kQuarterRate, 2.75, 3},
        {kQuarterRate, 2.5, 3},   {kQuarterRate, 2.0, 2},
    };
    // Each quarter-rate sample moves the cursor by 0.25, to the right for negative rates. When the
    // rounded position changes, the cursor snaps to the new index. Going right, 2.25 and then 2.5
    // selects 3 and reads 3.0. Coming back, 2.5 keeps 3, and the next step selects 2 and reads
    // 2.0. That gives two sounds in all.
    for (const Step& step : steps) {
        window->tiltSample(step.rate);
        EXPECT_EQ(window->selectedIndicator(), step.cursor);
        EXPECT_EQ(window->lastSelectedIndicator(), step.selected);
    }
    EXPECT_EQ(sounds(kSelectionSound), before + 2);
    EXPECT_EQ(window->currentSelectedIndicator(), window->currentIndicators()[2]);
}

TEST_F(SelectionTest, TiltStopsAtBothEnds) {
    auto window = showFive({{"tiltMultiplier", 1.0f}, {"feedbackWhileScrolling", true}});
    struct End {
        std::uint64_t index;
        double outwardRate;
    };
    // Each outward rate pushes past the end: positive moves left from 0, negative moves right from
    // 4, and −40 pushes about six times harder than a quarter. Three samples must leave the cursor
    // and the selection pinned, play no sound, and keep the end view at full scale.
    for (const End& end : {End{0, kQuarterRate}, End{4, -kQuarterRate}, End{4, -40.0}}) {
        SCOPED_TRACE(end.index);
        window->selectIndicator(end.index);
        const std::size_t before = sounds(kSelectionSound);
        for (int sample = 0; sample < 3; ++sample)
            window->tiltSample(end.outwardRate);
        EXPECT_EQ(window->selectedIndicator(), static_cast<double>(end.index));
        EXPECT_EQ(window->lastSelectedIndicator(), static_cast<double>(end.index));
        EXPECT_EQ(sounds(kSelectionSound), before);
        EXPECT_EQ(scaleTarget(*window->currentIndicators()[end.index]), 1.0);
    }
}

TEST_F(SelectionTest, TiltInAnEmptyRowAfterTheNoneIndexSelectsNothing) {
    auto window = showRow(Array{}, {{"tiltMultiplier", 1.0f}, {"feedbackWhileScrolling", true}});
    // With no modules and the none index selected, tilt in either direction must select nothing
    // and play no sound.
    window->selectIndicator(QLEWindow::kNoIndicator);
    const std::size_t before = sounds(kSelectionSound);
    window->tiltSample(kQuarterRate);
    window->tiltSample(-kQuarterRate);
    EXPECT_EQ(window->lastSelectedIndicator(), kNoPosition);
    EXPECT_EQ(sounds(kSelectionSound), before);
}

// A multiplier that reads as not-a-number spoils the cursor; the sample
// selects the first position, and the next selection makes the cursor whole.
TEST_F(SelectionTest, TiltWithANotANumberMultiplierSelectsTheFirstPosition) {
    // With three modules, showRow selects the middle position 1, yet the sample is expected to
    // land on 0.
    auto window = showRow(Array{"A", "B", "C"}, {{"tiltMultiplier", std::nan("")}});
    window->tiltSample(kQuarterRate);
    EXPECT_EQ(window->lastSelectedIndicator(), 0.0);
    EXPECT_EQ(window->selectedIndicator(), 0.0);
}

TEST_F(SelectionTest, GyroDrivesTheCursorOnlyWhileTheRowShows) {
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B", "C"}}, {"tiltMultiplier", 1.0f}});
    window->presentDelayed();
    // A sample during the hold is dropped, because gyro updates are not active yet.
    motion::deliverGyroSample(springBoard, {0, -kQuarterRate, 0});
    device().runDue();
    EXPECT_FALSE(motion::activeGyroInterval(springBoard));

    device().runFor(0.5);  // the hold ends: the middle is selected, tilt starts
    // Interval 0 means updates are on. The sample's second component is the rate, so −kQuarterRate
    // moves the middle position 1 to 1.25.
    ASSERT_EQ(motion::activeGyroInterval(springBoard), 0.0);
    motion::deliverGyroSample(springBoard, {0, -kQuarterRate, 0});
    device().runDue();
    EXPECT_EQ(window->selectedIndicator(), 1.25);

    window->dismiss();
    // Dismissal stops gyro updates, so a later sample leaves the cursor at 1.25.
    EXPECT_FALSE(motion::activeGyroInterval(springBoard));
    motion::deliverGyroSample(springBoard, {0, -kQuarterRate, 0});
    device().runDue();
    EXPECT_EQ(window->selectedIndicator(), 1.25);
}

// ---- Drag ----

TEST_F(SelectionTest, DragPicksThePositionUnderTheFinger) {
    struct Case {
        double x;
        std::uint64_t position;
    };
    // Positions are 75 points wide across 375: 74 is still 0, 75 starts 1, and 374 is 4. x below 0
    // or beyond 375 clamps to the nearest end.
    const Case cases[] = {{200, 2}, {0, 0},  {375, 4}, {-30, 0},
                          {74, 0},  {75, 1}, {374, 4}, {500, 4}};
    auto window = showFive();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.x);
        drag(window, test.x);
        EXPECT_EQ(window->lastSelectedIndicator(), static_cast<double>(test.position));
        EXPECT_EQ(window->currentSelectedIndicator(), window->currentIndicators()[test.position]);
    }
    // Dragging alone only selects and never runs an action.
    EXPECT_EQ(actionsRun(), 0u);
}

TEST_F(SelectionTest, HardPressWhileShowingPressesOnceAndReleasesOnce) {
    auto window = showFive({{"feedbackOnPress", true}, {"feedbackOnRelease", true}});
    const auto& pressed = window->currentIndicators()[3];
    struct Update {
        double force;
        bool down;
        double scale;
    };
    // x = 250 is position 3: selected (1.0), pressed (0.5), released (1.0).
    const Update updates[] = {
        {5.9, false, 1.0}, {6.0, true, 0.5}, {6.5, true, 0.5}, {5.9, false, 1.0}};
    // Force 6.0 is the threshold: 5.9 stays up, 6.0 presses, staying at 6.5 does not press again,
    // and dropping back to 5.9 releases.
    for (const Update& update : updates) {
        SCOPED_TRACE(update.force);
        drag(window, 250, update.force);
        EXPECT_EQ(window->forceTouchIsDown(), update.down);
        EXPECT_EQ(scaleTarget(*pressed), update.scale);
    }
    std::vector<std::string> pressLines;
    // Only press and release lines are kept, so exactly one of each must appear, in that order.
    for (const std::string& line : logLines()) {
        if (line == "[QLE] down" || line == "[QLE] up")
            pressLines.push_back(line);
    }
    EXPECT_EQ(pressLines, (std::vector<std::string>{"[QLE] down", "[QLE] up"}));
    EXPECT_EQ(actionsRun(), 1u);
    EXPECT_EQ(sounds(kPressSound), 1u);
    // kReleaseSound has the same identifier as kSelectionSound, so the expected 1 also rules out
    // any counted selection sound.
    EXPECT_EQ(sounds(kReleaseSound), 1u);

    // A gesture that ends pressed leaves the press down: the next gesture's
    // first light update releases without pressing.
    drag(window, 250, 6.5);
    // Dismissing while pressed leaves forceTouchIsDown set.
    window->dismiss();
    EXPECT_TRUE(window->forceTouchIsDown());
    // Set twice before the row is required to show again.
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    ASSERT_TRUE(window->isShowing());
    // The earlier 6.5 update was the second press, which ran the second action. This light update
    // only releases it, so the release count reaches 2 with no third press.
    drag(window, 250, 5.9);
    EXPECT_FALSE(window->forceTouchIsDown());
    EXPECT_EQ(logLines().back(), "[QLE] up");
    EXPECT_EQ(actionsRun(), 2u);
    EXPECT_EQ(sounds(kPressSound), 2u);
    EXPECT_EQ(sounds(kReleaseSound), 2u);
}

TEST_F(SelectionTest, HardPressWhileNotShowingOnlySelects) {
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B", "C", "D", "E"}}});
    window->presentDelayed();  // still holding: not showing
    // x = 300 is position 4. While still in the hold, heavy force only selects: no press, no
    // release and no action.
    for (const double force : {5.9, 6.0, 6.5, 5.9})
        drag(window, 300, force);
    EXPECT_EQ(window->lastSelectedIndicator(), 4.0);
    EXPECT_FALSE(window->forceTouchIsDown());
    EXPECT_FALSE(logged("[QLE] down"));
    EXPECT_FALSE(logged("[QLE] up"));
    EXPECT_EQ(actionsRun(), 0u);
}

}  // namespace
}  // namespace quillet
