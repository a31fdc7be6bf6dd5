#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/foundation/Value.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {

constexpr std::uint32_t kSelectionSound = 1519;
constexpr std::uint32_t kPressSound = 1520;
constexpr std::uint32_t kReleaseSound = 1519;
// The cursor after a selection with the none index: 2 to the power 64.
constexpr double kNoPosition = 18446744073709551616.0;
// A rotation rate that moves the cursor by exactly a quarter position with
// "tiltMultiplier" 1 (leftwards for a positive rate).
constexpr double kQuarterRate = 0.25 / 0.038;

// Where an indicator's scale is going: its spring's target, or where it is.
double scaleTarget(const IndicatorView& indicator);
std::vector<double> scaleTargets(const QLEWindow::Row& row);
// A scale spring that a selection, a press or a release has just made: the
// push and bounce of the multiplier m, from where the view is, at once.
void expectNewScaleSpring(const IndicatorView& indicator, float m);

// The scale target each "Record" module saw when its action began.
extern std::vector<double> targetsAtAction;

// A row of test modules "A" to "E", with "Record" (keeps its scale target at
// its action) and "Open" (its action opens a sub-action row, as the row
// modules do).
class SelectionTest : public OverlayFixture {
  protected:
    SelectionTest();

    // Brings the row up as a resting finger does in tilt style and waits for
    // the hold to end, which selects the middle position.
    std::shared_ptr<QLEWindow> showRow(foundation::Array modules,
                                       foundation::Dictionary settings = {});
    std::shared_ptr<QLEWindow> showFive(foundation::Dictionary settings = {});
    std::size_t sounds(std::uint32_t identifier);
    std::size_t actionsRun();
    void drag(const std::shared_ptr<QLEWindow>& window, double x, double force = 0);
};

}  // namespace quillet
