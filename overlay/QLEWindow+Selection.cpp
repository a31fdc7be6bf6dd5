#include "overlay/QLEWindow.h"

#include <algorithm>
#include <cmath>

#include "overlay/IndicatorView.h"
#include "platform/audio/AudioServices.h"
#include "platform/device/System.h"
#include "platform/motion/MotionManager.h"
#include "platform/uikit/Touch.h"

// The selection in a row: the tilt of the device, a drag with its force, a
// touch on an indicator, a press of the home button, and their sounds.

namespace quillet {

namespace {

constexpr double kHardPressForce = 6.0;
constexpr double kTiltDeadZone = 0.1;
constexpr double kTiltStep = 0.038;

constexpr std::uint32_t kSelectionSound = 1519;
constexpr std::uint32_t kPressSound = 1520;
constexpr std::uint32_t kReleaseSound = 1519;

// A whole cursor as an index, converted as the device's processor converts:
// saturating, so that after the none index an empty row leaves the cursor at
// 2^64, which gives the none index again; a cursor that a multiplier read as
// not-a-number has spoiled gives 0.
std::uint64_t indexAt(double wholeCursor) {
    if (!(wholeCursor > 0))
        return 0;
    if (wholeCursor >= 0x1p64)
        return QLEWindow::kNoIndicator;
    return static_cast<std::uint64_t>(wholeCursor);
}

}  // namespace

void QLEWindow::selectIndicator(std::uint64_t index) {
    disableHoldTimer();
    disablePresentDelayTimer();
    const double position = static_cast<double>(index);
    if (lastSelectedIndicator_ == position)
        return;
    if (setting("feedbackWhileScrolling").boolValue())
        audio::playSystemSound(kSelectionSound);
    selectedIndicator_ = position;
    lastSelectedIndicator_ = position;
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        if (i == index) {
            currentSelectedIndicator_ = indicator;
            springScale(indicator, 1.0);
        } else {
            springScale(indicator, 0.5);
        }
    }
}

void QLEWindow::removeButtonScaling() {
    disableHoldTimer();
    disablePresentDelayTimer();
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i)
        springScale(currentIndicators_[i], 0.75);
}

void QLEWindow::removeButtonScalingIfNeeded() {
    if (controlStyle_ == ControlStyleTouch)
        removeButtonScaling();
}

void QLEWindow::homeButtonTouchDown() {
    if (setting("feedbackOnPress").boolValue())
        audio::playSystemSound(kPressSound);
    const double pressed = std::round(selectedIndicator_);
    // The action may replace or close the row; the walk reads it anew.
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        if (static_cast<double>(i) != pressed)
            continue;
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        indicator->performAction();
        springScale(indicator, 0.5);
    }
}

void QLEWindow::homeButtonTouchUp() {
    if (setting("feedbackOnRelease").boolValue())
        audio::playSystemSound(kReleaseSound);
    const double released = std::round(selectedIndicator_);
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        if (static_cast<double>(i) == released)
            springScale(currentIndicators_[i], 1.0);
    }
}

void QLEWindow::handleModuleTouchDown(const std::shared_ptr<IndicatorView>& indicator) {
    auto found = std::find(currentIndicators_.begin(), currentIndicators_.end(), indicator);
    if (found == currentIndicators_.end())
        return;
    currentSelectedIndicator_ = indicator;
    selectedIndicator_ = static_cast<double>(found - currentIndicators_.begin());
    device::dispatchAsync([window = self()] { window->homeButtonTouchDown(); });
}

void QLEWindow::handleModuleTouchUp(const std::shared_ptr<IndicatorView>&) {
    device::dispatchAsync([window = self()] {
        window->homeButtonTouchUp();
        window->removeButtonScaling();
    });
}

void QLEWindow::startMonitoring() {
    if (!isShowing_)
        return;
    if (!motionManager_) {
        motionManager_ = std::make_shared<motion::MotionManager>();
        motionManager_->setGyroUpdateInterval(0);
    }
    // A direct call, without taking a reference per sample: the handler runs
    // only while the window's manager delivers, and the window stops it before
    // it goes.
    motionManager_->startGyroUpdates(
        motion::OperationQueue::current(),
        [this](const motion::GyroData& data) { tiltSample(data.rotationRate.y); });
}

void QLEWindow::stopMonitoring() {
    if (motionManager_)
        motionManager_->stopGyroUpdates();
}

void QLEWindow::tiltSample(double rotationRateY) {
    if (std::fabs(rotationRateY) < kTiltDeadZone)
        return;
    if (controlStyle_ != ControlStyleTilt)
        return;
    const double direction = setting("invertTilt").boolValue() ? rotationRateY : -rotationRateY;
    selectedIndicator_ +=
        direction * kTiltStep * static_cast<double>(setting("tiltMultiplier").floatValue());
    // count - 1 as an unsigned number: an empty row has no upper bound.
    const double last =
        static_cast<double>(static_cast<std::uint64_t>(currentIndicators_.size()) - 1);
    if (selectedIndicator_ > last)
        selectedIndicator_ = last;
    else if (selectedIndicator_ < 0)
        selectedIndicator_ = 0;
    selectIndicator(indexAt(std::round(selectedIndicator_)));
}

void QLEWindow::draggingDidChange(const uikit::Touch* touch) {
    const float x = touch ? static_cast<float>(touch->locationInView(touch->view()).x) : 0.0f;
    const double force = touch ? touch->force() : 0.0;
    const std::size_t count = currentIndicators_.size();
    const float width = static_cast<float>(frame().width);
    // Single precision in exactly this order: x = 0 divides by zero, giving
    // an infinite quotient and position 0.
    const float position = static_cast<float>(count) / (width / x);
    std::int64_t selected = 0;
    if (position >= static_cast<float>(count))
        selected = static_cast<std::int64_t>(count);
    else if (position > 0)
        selected = static_cast<std::int32_t>(position);
    if (count > 0 && selected > static_cast<std::int64_t>(count) - 1)
        selected = static_cast<std::int64_t>(count) - 1;
    selectIndicator(static_cast<std::uint64_t>(std::max<std::int64_t>(selected, 0)));

    if (!isShowing_)
        return;
    if (force >= kHardPressForce && !forceTouchIsDown_) {
        device::log("[QLE] down");
        forceTouchIsDown_ = true;
        homeButtonTouchDown();
    }
    if (force < kHardPressForce && forceTouchIsDown_) {
        device::log("[QLE] up");
        forceTouchIsDown_ = false;
        homeButtonTouchUp();
    }
}

}  // namespace quillet
