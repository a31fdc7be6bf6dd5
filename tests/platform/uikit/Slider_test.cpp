/*
 * Checks the slider. Its value stays inside the minimum and maximum, and moving one bound past the
 * other drags the other bound and the value with it. "valueChanged:" reaches the target on each
 * real change while dragging, or once on release when not continuous. Targets are held weakly.
 */
#include "platform/uikit/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

// Collects the slider's value at each "valueChanged:" it receives.
class Observer : public runtime::Object {
  public:
    // The slider itself is the argument, and its value at the time of the call is stored.
    void valueChanged(std::shared_ptr<Slider> slider) { values.push_back(slider->value()); }

    std::vector<float> values;
};

class SliderTest : public UIKitFixture {
  protected:
    // Observer must be defined in the class table before allocAs can build one by name. The target
    // is then added with the selector registered here.
    void SetUp() override {
        UIKitFixture::SetUp();
        runtime::ClassTable::current()
            .define("Observer", "NSObject", runtime::factoryOf<Observer>())
            .setMethod("valueChanged:", runtime::implementationOf(&Observer::valueChanged));
        observer = runtime::allocAs<Observer>("Observer");
        slider = runtime::allocAs<Slider>("UISlider");
        slider->initWithFrame({0, 100, 220, 44});
        slider->addTarget(observer, "valueChanged:");
    }

    std::shared_ptr<Observer> observer;
    std::shared_ptr<Slider> slider;
};

TEST_F(SliderTest, ValueStaysWithinTheBounds) {
    struct Case {
        float minimum;
        float maximum;
        float set;
        float held;
    };
    // A set value is clamped into [minimum, maximum] by both setValue and dragThumb. For example,
    // with bounds 0.5 to 2, 3 becomes 2 and -1 becomes 0.5, and equal bounds 0 to 0 force 0.
    for (const Case& bounds : {Case{0, 1, 0.5f, 0.5f}, Case{0.5f, 2, 3, 2}, Case{0.5f, 2, -1, 0.5f},
                               Case{0, 0, 0.7f, 0}}) {
        SCOPED_TRACE(bounds.set);
        slider->setMinimumValue(bounds.minimum);
        slider->setMaximumValue(bounds.maximum);
        slider->setValue(bounds.set, true);
        EXPECT_EQ(slider->value(), bounds.held);
        slider->dragThumb(bounds.set);
        EXPECT_EQ(slider->value(), bounds.held);
        // Each drag is ended before the next case changes the bounds.
        slider->releaseThumb();
    }
}

TEST_F(SliderTest, BoundsMovedPastEachOtherTakeTheOtherAndTheValueAlong) {
    runtime::msgSend(slider, "setValue:", 0.8);
    // A minimum of 5, sent as a double through the runtime, pushes the maximum up to 5 and the
    // value from 0.8 up to 5. A maximum of 2 then pulls both down to 2.
    runtime::msgSend(slider, "setMinimumValue:", 5.0);
    EXPECT_EQ(slider->maximumValue(), 5);
    EXPECT_EQ(slider->value(), 5);
    slider->setMaximumValue(2);
    EXPECT_EQ(slider->minimumValue(), 2);
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(SliderTest, ContinuousSliderReportsEveryChangeWhileDragged) {
    slider->dragThumb(0.25f);
    // Dragging to the same value again reports nothing, so only changes are recorded.
    slider->dragThumb(0.25f);
    slider->dragThumb(0.5f);
    slider->releaseThumb();
    EXPECT_EQ(observer->values, (std::vector<float>{0.25f, 0.5f}));
    // A value set in code does not report to the target.
    slider->setValue(0.75f, false);
    EXPECT_EQ(observer->values.size(), 2u);
}

TEST_F(SliderTest, NonContinuousSliderReportsOnceWhenLetGo) {
    runtime::msgSend(slider, "setContinuous:", false);
    slider->dragThumb(0.25f);
    slider->dragThumb(0.5f);
    EXPECT_TRUE(observer->values.empty());
    slider->releaseThumb();
    // A second release with no new drag adds no report.
    slider->releaseThumb();
    EXPECT_EQ(observer->values, std::vector<float>{0.5f});
}

TEST_F(SliderTest, TargetsAreHeldWeakly) {
    std::weak_ptr<Observer> weakObserver = observer;
    observer.reset();
    EXPECT_TRUE(weakObserver.expired());
    slider->dragThumb(0.5f);
    // With the target gone, the drag still moves the value.
    EXPECT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace uikit
