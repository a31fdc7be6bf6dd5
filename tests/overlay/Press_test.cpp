/*
 * Checks how the selection window handles presses. In the tilt style, a home-button touch-down
 * runs the selected indicator's action while its scale target is still 1 and then shrinks it to
 * half, and touch-up springs it back to full size. In the touch style, touching an indicator
 * selects it and queues the action, the press sound and the shrink for the next run of due work,
 * and release relaxes the row to 0.75. The last test checks which timers and scales
 * removeButtonScaling and removeButtonScalingIfNeeded touch.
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

// ---- Press and release ----

TEST_F(SelectionTest, PressRunsTheActionBeforeShrinkingAndReleaseGrowsBack) {
    // Released at once, and long after the press spring has settled.
    for (const double held : {0.0, 5.0}) {
        // Failures are tagged with the hold time, so a report names which of the two passes broke.
        SCOPED_TRACE(held);
        auto window = showRow(Array{"A", "Record", "C"},
                              {{"tiltMultiplier", 1.0f}, {"animationMultiplier", 0.5f}});
        const auto& middle = window->currentIndicators()[1];
        // A quarter position to the left: 0.75 still rounds to the middle.
        window->tiltSample(kQuarterRate);
        // The premise of the whole pass: index 1 is the indicator the press acts on.
        ASSERT_EQ(window->selectedIndicator(), 0.75);
        device().runFor(5);
        // Cleared, and the action count taken as a baseline, so the checks below see only what the
        // press itself causes.
        targetsAtAction.clear();
        const std::size_t actionsBefore = actionsRun();

        window->homeButtonTouchDown();
        // A single entry of 1.0 means the action ran once, while the middle's scale target was
        // still full size, which is before the shrink to 0.5.
        EXPECT_EQ(targetsAtAction, std::vector<double>{1.0});
        EXPECT_EQ(scaleTarget(*middle), 0.5);
        expectNewScaleSpring(*middle, 0.5f);
        // With a hold of 0 s and of 5 s the outcome must be the same: release retargets to 1
        // whether the press spring is still moving or has settled.
        device().runFor(held);
        window->homeButtonTouchUp();
        EXPECT_EQ(scaleTarget(*middle), 1.0);
        device().runFor(5);
        EXPECT_EQ(middle->scale().x, 1.0);
        EXPECT_EQ(actionsRun(), actionsBefore + 1);

        // Dismissed and settled, so the next pass starts with no row up.
        window->dismiss();
        device().runFor(5);
    }
}

TEST_F(SelectionTest, PressWhoseActionOpensARowShrinksThePressedIndicator) {
    auto window = showRow(Array{"A", "Open", "C"});
    const std::shared_ptr<IndicatorView> pressed = window->currentIndicators()[1];
    window->homeButtonTouchDown();
    // The action opened a second row, which put the first onto the stack. The pressed indicator in
    // that older row still shrinks to half.
    ASSERT_EQ(window->indicatorsStack().size(), 1u);
    EXPECT_EQ(scaleTarget(*pressed), 0.5);
    EXPECT_EQ(actionsRun(), 1u);
}

// ---- Touch style ----

TEST_F(SelectionTest, TouchPressesAfterTheHandlerAndReleaseRelaxesTheRow) {
    auto window = showRow(Array{"A", "B", "C"},
                          {{"feedbackOnPress", true}, {"feedbackWhileScrolling", true}});
    // Switching to the touch style relaxes every indicator of the current row to 0.75, as the next
    // check shows.
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    const QLEWindow::Row row = window->currentIndicators();
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
    // The baseline is taken after the style change, so the later check counts only selection
    // sounds caused by the touch.
    const std::size_t selectionSounds = sounds(kSelectionSound);

    window->handleModuleTouchDown(row[1]);
    EXPECT_EQ(window->currentSelectedIndicator(), row[1]);
    EXPECT_EQ(window->selectedIndicator(), 1.0);
    // A touch sets the selection directly and leaves the last-selected position unset.
    EXPECT_EQ(window->lastSelectedIndicator(), kNoPosition);
    EXPECT_EQ(actionsRun(), 0u);  // queued, not run yet
    // Running due work plays the queued action and press sound and shrinks only the touched
    // indicator, giving 0.75, 0.5, 0.75. No selection sound plays, even with
    // feedbackWhileScrolling on.
    device().runDue();
    EXPECT_EQ(actionsRun(), 1u);
    EXPECT_EQ(sounds(kPressSound), 1u);
    EXPECT_EQ(sounds(kSelectionSound), selectionSounds);
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{0.75, 0.5, 0.75}));

    window->handleModuleTouchUp(row[1]);
    // Release leaves the touched indicator at half until due work runs; then the whole row returns
    // to 0.75.
    EXPECT_EQ(scaleTarget(*row[1]), 0.5);
    device().runDue();
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
}

TEST_F(SelectionTest, TouchOnAnOlderRowOnlyReleases) {
    auto window =
        showRow(Array{"A", "B"}, {{"feedbackOnPress", true}, {"feedbackOnRelease", true}});
    const QLEWindow::Row older = window->currentIndicators();
    // Passing true opens C, D, E over the A, B row, which moves onto the stack.
    window->presentActions({std::string("C"), std::string("D"), std::string("E")}, true);
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    const QLEWindow::Row row = window->currentIndicators();
    const std::vector<double> olderScales = scaleTargets(older);

    // Touching an indicator of the stacked row runs no action and plays no press sound. The
    // selection stays where the hold left it.
    window->handleModuleTouchDown(older[0]);
    device().runDue();
    EXPECT_EQ(actionsRun(), 0u);
    EXPECT_EQ(sounds(kPressSound), 0u);
    EXPECT_EQ(window->currentSelectedIndicator(), older[1]);  // from the hold's end

    // Selecting index 0 gives the targets 1, 0.5, 0.5, so the later relax to 0.75 can be seen.
    window->selectIndicator(0);
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{1.0, 0.5, 0.5}));
    // A release on the older row still counts. Its sound is queued and plays only on runDue, and
    // then the current row relaxes while the older row keeps its scales.
    window->handleModuleTouchUp(older[0]);
    EXPECT_EQ(sounds(kReleaseSound), 0u);
    device().runDue();
    EXPECT_EQ(sounds(kReleaseSound), 1u);
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
    EXPECT_EQ(scaleTargets(older), olderScales);
}

TEST_F(SelectionTest, ScalingCancelsBothTimersAndOutsideTouchStyleIsLeftAlone) {
    // For the tilt and drag styles, removeButtonScalingIfNeeded leaves the hold timer set and the
    // row at 0.5. removeButtonScaling cancels the hold timer and relaxes the row to 0.75.
    for (const std::uint64_t style : {QLEWindow::ControlStyleTilt, QLEWindow::ControlStyleDrag}) {
        SCOPED_TRACE(style);
        auto window = this->window();
        window->setSettings(Dictionary{{"modules", Array{"A", "B", "C"}}});
        window->presentDelayed();
        window->setControlStyle(style);
        ASSERT_TRUE(window->holdTimer());

        window->removeButtonScalingIfNeeded();
        EXPECT_TRUE(window->holdTimer());
        EXPECT_EQ(scaleTargets(window->currentIndicators()), std::vector<double>(3, 0.5));
        window->removeButtonScaling();
        EXPECT_FALSE(window->holdTimer());
        EXPECT_EQ(scaleTargets(window->currentIndicators()), std::vector<double>(3, 0.75));
        window->dismiss();
        device().runFor(5);
    }
    // With no row up, a home-button press (state 1) starts the present-delay timer, and
    // removeButtonScaling cancels that timer too.
    auto window = this->window();
    window->setHomeButtonState(1);
    ASSERT_TRUE(window->presentDelayTimer());
    window->removeButtonScaling();
    EXPECT_FALSE(window->presentDelayTimer());
}

}  // namespace
}  // namespace quillet
