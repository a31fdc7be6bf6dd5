/*
 * Supplies the shared fixture for the selection tests. The constructor registers five plain test
 * modules and two IndicatorView subclasses with the class table, and it empties the global record
 * of scale targets. showRow writes the module list into the settings, sets the home button state
 * to 1 and runs the device for half a second, so the row is showing when it returns; showFive does
 * the same with five modules. The helpers read spring targets from the current spring engine,
 * count played sounds by identifier, count action log lines, and send single touches to the
 * window's drag handler.
 */
#include "tests/overlay/SelectionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioServices.h"
#include "platform/runtime/ClassTable.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Touch.h"

namespace quillet {

// A namespace-scope global shared by every RecordingModule. The constructor empties it, so it only
// ever holds the current test's records.
std::vector<double> targetsAtAction;

namespace {

class RecordingModule : public IndicatorView {
  public:
    // Records the target before calling the base action, so the value is the one in force when the
    // action began, not a spring that the action itself starts.
    void performAction() override {
        targetsAtAction.push_back(scaleTarget(*this));
        IndicatorView::performAction();
    }
};

class OpeningModule : public IndicatorView {
  public:
    // Runs the base action first, then presents actions "A" and "B" on the shared window.
    void performAction() override {
        IndicatorView::performAction();
        QLEWindow::sharedWindow()->presentActions({std::string("A"), std::string("B")}, true);
    }
};

}  // namespace

double scaleTarget(const IndicatorView& indicator) {
    auto animation = spring::SpringEngine::current().animation(indicator, "springAnimation");
    // A running spring named springAnimation takes priority; with none, the current x scale counts
    // as settled. Only the x component is read.
    return animation ? animation->target().x : indicator.scale().x;
}

std::vector<double> scaleTargets(const QLEWindow::Row& row) {
    std::vector<double> targets;
    for (const auto& indicator : row)
        targets.push_back(scaleTarget(*indicator));
    return targets;
}

void expectNewScaleSpring(const IndicatorView& indicator, float m) {
    auto animation = spring::SpringEngine::current().animation(indicator, "springAnimation");
    ASSERT_TRUE(animation);
    // Bounciness 20 and velocity (2, 2) are scaled by m: with m of 0.5, that is 10 and (1, 1).
    // Unset fromValue and beginTime mean the spring starts from the view's current scale and
    // begins at once.
    EXPECT_EQ(animation->bounciness(), 20.0 * m);
    EXPECT_EQ(animation->velocity(), (spring::Vector2{2.0 * m, 2.0 * m}));
    EXPECT_FALSE(animation->fromValue());
    EXPECT_FALSE(animation->beginTime());
}

SelectionTest::SelectionTest() {
    defineTestModules({"A", "B", "C", "D", "E"});
    // Both subclasses are registered with IndicatorView as their base, so the class table can
    // build them by name.
    runtime::ClassTable::current().define("QLERecordExtension", "IndicatorView",
                                          runtime::factoryOf<RecordingModule>());
    runtime::ClassTable::current().define("QLEOpenExtension", "IndicatorView",
                                          runtime::factoryOf<OpeningModule>());
    targetsAtAction.clear();
}

std::shared_ptr<QLEWindow> SelectionTest::showRow(foundation::Array modules,
                                                  foundation::Dictionary settings) {
    auto window = this->window();
    // Overwrites any "modules" key that the caller put in settings.
    settings["modules"] = std::move(modules);
    window->setSettings(settings);
    // State 1 acts as a resting finger; the 0.5 s run lets the hold end, which selects the middle
    // position.
    window->setHomeButtonState(1);
    device().runFor(0.5);
    // EXPECT rather than ASSERT, so the window is still returned when the row fails to show.
    EXPECT_TRUE(window->isShowing());
    return window;
}

std::shared_ptr<QLEWindow> SelectionTest::showFive(foundation::Dictionary settings) {
    return showRow(foundation::Array{"A", "B", "C", "D", "E"}, std::move(settings));
}

std::size_t SelectionTest::sounds(std::uint32_t identifier) {
    const auto& played = audio::playedSounds(springBoard);
    // Counts every play of the identifier in the spring board's history, so tests compare against
    // a count taken just before the step under test.
    return std::count_if(played.begin(), played.end(),
                         [&](const auto& sound) { return sound.identifier == identifier; });
}

std::size_t SelectionTest::actionsRun() {
    // Tests treat the number of these log lines as the number of module actions run.
    return logCount("[qle] performAction --v");
}

void SelectionTest::drag(const std::shared_ptr<QLEWindow>& window, double x, double force) {
    // The touch has no view and sits at height 600 with the current media time; only x and force
    // differ between calls.
    const uikit::Touch touch(nullptr, window, {x, 600}, force, device().mediaTime());
    window->draggingDidChange(&touch);
}

}  // namespace quillet
