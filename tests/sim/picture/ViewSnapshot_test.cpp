#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/spring/SpringAnimation.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/View.h"
#include "sim/picture/ViewSnapshot.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

struct LeavingCase {
    spring::Vector2 centre;
    spring::Vector2 scale;
    // Drawn as it stood before, rather than where its springs take it.
    bool asBefore;
};

// A 10 by 10 view in a 100 by 100 superview, standing at (50, 50) at scale 1,
// whose springs take it to the case's centre and scale.
class ViewSnapshotLeavingTest : public ::testing::TestWithParam<LeavingCase> {
  protected:
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::ProcessScope scope{device.launch("SpringBoard", "com.apple.springboard")};
};

TEST_P(ViewSnapshotLeavingTest, AHeldViewBroughtOutOfSightIsDrawnAsItStoodBefore) {
    const LeavingCase& test = GetParam();
    auto superview = std::make_shared<uikit::View>();
    superview->initWithFrame({0, 0, 100, 100});
    auto view = std::make_shared<uikit::View>();
    view->initWithFrame({45, 45, 10, 10});
    superview->addSubview(view);
    spring::SpringEngine& springs = spring::SpringEngine::current();
    auto move = std::make_shared<spring::SpringAnimation>(spring::Property::center);
    move->setTarget(test.centre);
    springs.add(view, "move", move);
    auto shrink = std::make_shared<spring::SpringAnimation>(spring::Property::scale);
    shrink->setTarget(test.scale);
    springs.add(view, "shrink", shrink);

    const std::vector<const uikit::View*> held{view.get()};
    const ViewSnapshot kept = ViewSnapshot::atRest(*superview, springs, held)->subviews.at(0);
    const ViewSnapshot free = ViewSnapshot::atRest(*superview, springs, {})->subviews.at(0);
    EXPECT_EQ(free.center, (uikit::Point{test.centre.x, test.centre.y}));
    EXPECT_EQ(free.scale, (uikit::Scale{test.scale.x, test.scale.y}));
    if (test.asBefore) {
        EXPECT_EQ(kept.center, (uikit::Point{50, 50}));
        const bool shrunk = test.scale.x == 0 || test.scale.y == 0;
        EXPECT_EQ(kept.scale, (shrunk ? uikit::Scale{1, 1} : free.scale));
    } else {
        EXPECT_EQ(kept.center, free.center);
        EXPECT_EQ(kept.scale, free.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutOfSightOrNot,
    ViewSnapshotLeavingTest,
    ::testing::Values(LeavingCase{{50, 50}, {0.5, 0.5}, false},
                      // Shrunk to nothing, wherever it goes.
                      LeavingCase{{50, 60}, {0, 0}, true},
                      LeavingCase{{50, 60}, {0, 1}, true},
                      // Outside once no edge is within: touching counts as out.
                      LeavingCase{{105, 50}, {1, 1}, true},
                      LeavingCase{{104, 50}, {1, 1}, false},
                      LeavingCase{{-5, 50}, {1, 1}, true},
                      LeavingCase{{50, 105}, {1, 1}, true},
                      LeavingCase{{50, 104}, {1, 1}, false},
                      LeavingCase{{50, -5}, {1, 1}, true},
                      LeavingCase{{50, -4}, {1, 1}, false},
                      // Its scale counts: half as big, it is out sooner.
                      LeavingCase{{50, 103}, {0.5, 0.5}, true}));

}  // namespace
}  // namespace sim
