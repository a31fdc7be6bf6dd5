#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/motion/GyroFeed.h"
#include "platform/runtime/ClassTable.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Touch.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

constexpr std::uint32_t kSelectionSound = 1519;
constexpr std::uint32_t kPressSound = 1520;
constexpr std::uint32_t kReleaseSound = 1519;
// The cursor after a selection with the none index: 2 to the power 64.
constexpr double kNoPosition = 18446744073709551616.0;
// A rotation rate that moves the cursor by exactly a quarter position with
// "tiltMultiplier" 1 (leftwards for a positive rate).
constexpr double kQuarterRate = 0.25 / 0.038;

double scaleTarget(const IndicatorView& indicator) {
    auto animation = spring::SpringEngine::current().animation(indicator, "springAnimation");
    return animation ? animation->target().x : indicator.scale().x;
}

std::vector<double> scaleTargets(const QLEWindow::Row& row) {
    std::vector<double> targets;
    for (const auto& indicator : row)
        targets.push_back(scaleTarget(*indicator));
    return targets;
}

// A scale spring that a selection, a press or a release has just made: the
// push and bounce of the multiplier m, from where the view is, at once.
void expectNewScaleSpring(const IndicatorView& indicator, float m) {
    auto animation = spring::SpringEngine::current().animation(indicator, "springAnimation");
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->bounciness(), 20.0 * m);
    EXPECT_EQ(animation->velocity(), (spring::Vector2{2.0 * m, 2.0 * m}));
    EXPECT_FALSE(animation->fromValue());
    EXPECT_FALSE(animation->beginTime());
}

// The scale target each RecordingModule saw when its action began.
std::vector<double> targetsAtAction;

class RecordingModule : public IndicatorView {
  public:
    void performAction() override {
        targetsAtAction.push_back(scaleTarget(*this));
        IndicatorView::performAction();
    }
};

// A module whose action opens a sub-action row, as the row modules do.
class OpeningModule : public IndicatorView {
  public:
    void performAction() override {
        IndicatorView::performAction();
        QLEWindow::sharedWindow()->presentActions({std::string("A"), std::string("B")}, true);
    }
};

class SelectionTest : public OverlayFixture {
  protected:
    SelectionTest() {
        defineTestModules({"A", "B", "C", "D", "E"});
        runtime::ClassTable::current().define("QLERecordExtension", "IndicatorView",
                                              runtime::factoryOf<RecordingModule>());
        runtime::ClassTable::current().define("QLEOpenExtension", "IndicatorView",
                                              runtime::factoryOf<OpeningModule>());
        targetsAtAction.clear();
    }

    // Brings the row up as a resting finger does in tilt style and waits for
    // the hold to end, which selects the middle position.
    std::shared_ptr<QLEWindow> showRow(Array modules, Dictionary settings = {}) {
        auto window = this->window();
        settings["modules"] = std::move(modules);
        window->setSettings(settings);
        window->setHomeButtonState(1);
        device().runFor(0.5);
        EXPECT_TRUE(window->isShowing());
        return window;
    }

    std::shared_ptr<QLEWindow> showFive(Dictionary settings = {}) {
        return showRow(Array{"A", "B", "C", "D", "E"}, std::move(settings));
    }

    std::size_t sounds(std::uint32_t identifier) {
        const auto& played = audio::playedSounds(springBoard);
        return std::count_if(played.begin(), played.end(),
                             [&](const auto& sound) { return sound.identifier == identifier; });
    }

    std::size_t actionsRun() { return logCount("[qle] performAction --v"); }

    void drag(const std::shared_ptr<QLEWindow>& window, double x, double force = 0) {
        const uikit::Touch touch(nullptr, window, {x, 600}, force, device().mediaTime());
        window->draggingDidChange(&touch);
    }
};

// ---- Selection ----

TEST_F(SelectionTest, NewIndexSpringsTheRowAndPlaysOnce) {
    auto window = showFive({{"feedbackWhileScrolling", true}, {"animationMultiplier", 0.5f}});
    window->selectIndicator(0);
    device().runFor(5);
    const std::size_t before = sounds(kSelectionSound);

    window->selectIndicator(2);
    EXPECT_EQ(sounds(kSelectionSound), before + 1);
    const QLEWindow::Row& row = window->currentIndicators();
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{0.5, 0.5, 1.0, 0.5, 0.5}));
    for (const auto& indicator : row)
        expectNewScaleSpring(*indicator, 0.5f);
    EXPECT_EQ(window->currentSelectedIndicator(), row[2]);
    EXPECT_EQ(window->selectedIndicator(), 2.0);
    EXPECT_EQ(window->lastSelectedIndicator(), 2.0);

    window->selectIndicator(2);
    EXPECT_EQ(sounds(kSelectionSound), before + 1);
}

TEST_F(SelectionTest, SameIndexOnlyCancelsTheTimers) {
    // A fresh window has the cursor and the last selection at 0.
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B"}}, {"feedbackWhileScrolling", true}});
    window->presentDelayed();
    ASSERT_TRUE(window->holdTimer());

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
    window->selectIndicator(1);
    EXPECT_FALSE(window->presentDelayTimer());
}

TEST_F(SelectionTest, IndexThatMatchesNothingShrinksAllAndKeepsTheSelected) {
    for (const std::uint64_t index : {QLEWindow::kNoIndicator, std::uint64_t{7}}) {
        SCOPED_TRACE(index);
        auto window = showFive({{"feedbackWhileScrolling", true}, {"feedbackOnPress", true}});
        const std::shared_ptr<IndicatorView> selected = window->currentSelectedIndicator();
        ASSERT_EQ(selected, window->currentIndicators()[2]);
        const std::size_t before = sounds(kSelectionSound);
        const std::size_t pressesBefore = sounds(kPressSound);
        const std::size_t actionsBefore = actionsRun();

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

        window->dismiss();
        device().runFor(5);
    }
}

// ---- Tilt ----

TEST_F(SelectionTest, TiltDeadZoneDirectionAndStyle) {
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
        if (test.multiplier != 0)
            settings["tiltMultiplier"] = test.multiplier;
        window->setSettings(settings);
        window->setControlStyle(test.style);
        const double before = window->selectedIndicator();
        window->tiltSample(test.rate);
        EXPECT_NEAR(window->selectedIndicator() - before, test.step, 1e-12);
        EXPECT_EQ(window->lastSelectedIndicator(), 2.0);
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
    auto window = showRow(Array{"A", "B", "C"}, {{"tiltMultiplier", std::nan("")}});
    window->tiltSample(kQuarterRate);
    EXPECT_EQ(window->lastSelectedIndicator(), 0.0);
    EXPECT_EQ(window->selectedIndicator(), 0.0);
}

TEST_F(SelectionTest, GyroDrivesTheCursorOnlyWhileTheRowShows) {
    auto window = this->window();
    window->setSettings(Dictionary{{"modules", Array{"A", "B", "C"}}, {"tiltMultiplier", 1.0f}});
    window->presentDelayed();
    motion::deliverGyroSample(springBoard, {0, -kQuarterRate, 0});
    device().runDue();
    EXPECT_FALSE(motion::activeGyroInterval(springBoard));

    device().runFor(0.5);  // the hold ends: the middle is selected, tilt starts
    ASSERT_EQ(motion::activeGyroInterval(springBoard), 0.0);
    motion::deliverGyroSample(springBoard, {0, -kQuarterRate, 0});
    device().runDue();
    EXPECT_EQ(window->selectedIndicator(), 1.25);

    window->dismiss();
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
    const Case cases[] = {{200, 2}, {0, 0},  {375, 4}, {-30, 0},
                          {74, 0},  {75, 1}, {374, 4}, {500, 4}};
    auto window = showFive();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.x);
        drag(window, test.x);
        EXPECT_EQ(window->lastSelectedIndicator(), static_cast<double>(test.position));
        EXPECT_EQ(window->currentSelectedIndicator(), window->currentIndicators()[test.position]);
    }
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
    for (const Update& update : updates) {
        SCOPED_TRACE(update.force);
        drag(window, 250, update.force);
        EXPECT_EQ(window->forceTouchIsDown(), update.down);
        EXPECT_EQ(scaleTarget(*pressed), update.scale);
    }
    std::vector<std::string> pressLines;
    for (const std::string& line : logLines()) {
        if (line == "[QLE] down" || line == "[QLE] up")
            pressLines.push_back(line);
    }
    EXPECT_EQ(pressLines, (std::vector<std::string>{"[QLE] down", "[QLE] up"}));
    EXPECT_EQ(actionsRun(), 1u);
    EXPECT_EQ(sounds(kPressSound), 1u);
    EXPECT_EQ(sounds(kReleaseSound), 1u);

    // A gesture that ends pressed leaves the press down: the next gesture's
    // first light update releases without pressing.
    drag(window, 250, 6.5);
    window->dismiss();
    EXPECT_TRUE(window->forceTouchIsDown());
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    ASSERT_TRUE(window->isShowing());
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
    for (const double force : {5.9, 6.0, 6.5, 5.9})
        drag(window, 300, force);
    EXPECT_EQ(window->lastSelectedIndicator(), 4.0);
    EXPECT_FALSE(window->forceTouchIsDown());
    EXPECT_FALSE(logged("[QLE] down"));
    EXPECT_FALSE(logged("[QLE] up"));
    EXPECT_EQ(actionsRun(), 0u);
}

// ---- Press and release ----

TEST_F(SelectionTest, PressRunsTheActionBeforeShrinkingAndReleaseGrowsBack) {
    // Released at once, and long after the press spring has settled.
    for (const double held : {0.0, 5.0}) {
        SCOPED_TRACE(held);
        auto window = showRow(Array{"A", "Record", "C"},
                              {{"tiltMultiplier", 1.0f}, {"animationMultiplier", 0.5f}});
        const auto& middle = window->currentIndicators()[1];
        // A quarter position to the left: 0.75 still rounds to the middle.
        window->tiltSample(kQuarterRate);
        ASSERT_EQ(window->selectedIndicator(), 0.75);
        device().runFor(5);
        targetsAtAction.clear();
        const std::size_t actionsBefore = actionsRun();

        window->homeButtonTouchDown();
        EXPECT_EQ(targetsAtAction, std::vector<double>{1.0});
        EXPECT_EQ(scaleTarget(*middle), 0.5);
        expectNewScaleSpring(*middle, 0.5f);
        device().runFor(held);
        window->homeButtonTouchUp();
        EXPECT_EQ(scaleTarget(*middle), 1.0);
        device().runFor(5);
        EXPECT_EQ(middle->scale().x, 1.0);
        EXPECT_EQ(actionsRun(), actionsBefore + 1);

        window->dismiss();
        device().runFor(5);
    }
}

TEST_F(SelectionTest, PressWhoseActionOpensARowShrinksThePressedIndicator) {
    auto window = showRow(Array{"A", "Open", "C"});
    const std::shared_ptr<IndicatorView> pressed = window->currentIndicators()[1];
    window->homeButtonTouchDown();
    ASSERT_EQ(window->indicatorsStack().size(), 1u);
    EXPECT_EQ(scaleTarget(*pressed), 0.5);
    EXPECT_EQ(actionsRun(), 1u);
}

// ---- Touch style ----

TEST_F(SelectionTest, TouchPressesAfterTheHandlerAndReleaseRelaxesTheRow) {
    auto window = showRow(Array{"A", "B", "C"},
                          {{"feedbackOnPress", true}, {"feedbackWhileScrolling", true}});
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    const QLEWindow::Row row = window->currentIndicators();
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
    const std::size_t selectionSounds = sounds(kSelectionSound);

    window->handleModuleTouchDown(row[1]);
    EXPECT_EQ(window->currentSelectedIndicator(), row[1]);
    EXPECT_EQ(window->selectedIndicator(), 1.0);
    EXPECT_EQ(window->lastSelectedIndicator(), kNoPosition);
    EXPECT_EQ(actionsRun(), 0u);  // queued, not run yet
    device().runDue();
    EXPECT_EQ(actionsRun(), 1u);
    EXPECT_EQ(sounds(kPressSound), 1u);
    EXPECT_EQ(sounds(kSelectionSound), selectionSounds);
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{0.75, 0.5, 0.75}));

    window->handleModuleTouchUp(row[1]);
    EXPECT_EQ(scaleTarget(*row[1]), 0.5);
    device().runDue();
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
}

TEST_F(SelectionTest, TouchOnAnOlderRowOnlyReleases) {
    auto window =
        showRow(Array{"A", "B"}, {{"feedbackOnPress", true}, {"feedbackOnRelease", true}});
    const QLEWindow::Row older = window->currentIndicators();
    window->presentActions({std::string("C"), std::string("D"), std::string("E")}, true);
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    const QLEWindow::Row row = window->currentIndicators();
    const std::vector<double> olderScales = scaleTargets(older);

    window->handleModuleTouchDown(older[0]);
    device().runDue();
    EXPECT_EQ(actionsRun(), 0u);
    EXPECT_EQ(sounds(kPressSound), 0u);
    EXPECT_EQ(window->currentSelectedIndicator(), older[1]);  // from the hold's end

    window->selectIndicator(0);
    EXPECT_EQ(scaleTargets(row), (std::vector<double>{1.0, 0.5, 0.5}));
    window->handleModuleTouchUp(older[0]);
    EXPECT_EQ(sounds(kReleaseSound), 0u);
    device().runDue();
    EXPECT_EQ(sounds(kReleaseSound), 1u);
    EXPECT_EQ(scaleTargets(row), std::vector<double>(3, 0.75));
    EXPECT_EQ(scaleTargets(older), olderScales);
}

TEST_F(SelectionTest, ScalingCancelsBothTimersAndOutsideTouchStyleIsLeftAlone) {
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
    auto window = this->window();
    window->setHomeButtonState(1);
    ASSERT_TRUE(window->presentDelayTimer());
    window->removeButtonScaling();
    EXPECT_FALSE(window->presentDelayTimer());
}

}  // namespace
}  // namespace quillet
