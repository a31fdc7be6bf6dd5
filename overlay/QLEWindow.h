#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/DictionaryIndex.h"
#include "platform/foundation/Value.h"
#include "platform/spring/SpringAnimation.h"
#include "platform/uikit/Window.h"

namespace device {
class Timer;
}
namespace motion {
class MotionManager;
}
namespace uikit {
class Label;
class Touch;
}  // namespace uikit

namespace quillet {

class BlockAction;
class IndicatorView;

// The overlay window: one full-screen window per process, above the alerts,
// that takes touches only on the indicators' discs. It holds the whole state
// of the overlay: the settings copy, the helper label, the control style, the
// finger and presentation flags, its three one-shot timers, the selection
// cursor, the current row of indicators and the stack of earlier rows.
class QLEWindow : public uikit::Window {
  public:
    enum ControlStyle : std::uint64_t {
        ControlStyleTilt = 0,
        ControlStyleDrag = 1,
        ControlStyleTouch = 2,
    };

    // The none index of selectIndicator: every bit set.
    static constexpr std::uint64_t kNoIndicator = UINT64_MAX;

    using Row = std::vector<std::shared_ptr<IndicatorView>>;
    // What a row is built from: a module name or a sub-action record.
    using RowEntry = std::variant<std::string, std::shared_ptr<BlockAction>>;
    using Settings = std::optional<foundation::Dictionary>;

    // One per process, made on first use; nothing if it could not be made.
    static std::shared_ptr<QLEWindow> sharedWindow();
    // The settings file's path, formatted anew on every call.
    static std::string settingsPath();
    // A fresh read of the settings file; nothing when it is missing,
    // unreadable or not a dictionary.
    static Settings getSettings();

    QLEWindow();
    ~QLEWindow() override;

    // Returns false when no window could be made.
    bool init();
    void observeEvent(const runtime::Id& resource, std::uint64_t event);
    void setControlStyle(std::uint64_t style);
    void hideHelperLabel(bool hide, bool animated);
    void handleModuleTouchDown(const std::shared_ptr<IndicatorView>& indicator);
    void handleModuleTouchUp(const std::shared_ptr<IndicatorView>& indicator);
    void setHomeButtonState(std::uint64_t state);
    void presentDelayed();
    void presentActions(const std::vector<RowEntry>& entries, bool modally);
    void selectIndicator(std::uint64_t index);
    void removeButtonScalingIfNeeded();
    void removeButtonScaling();
    void homeButtonTouchDown();
    void homeButtonTouchUp();
    void presentIndicators();
    void dismissCurrentIndicators();
    void animateStackIndicators(const Row& row, std::uint64_t rowNumber);
    void popStack();
    void animateActive();
    void dismiss();
    void startMonitoring();
    void stopMonitoring();
    void draggingDidChange(const uikit::Touch* touch);
    void handleGesture(std::uint64_t gesture);
    void handleTapTouchIDGesture();
    void handleDoubleTapTouchIDGesture();
    std::string parseActionString(const foundation::Value& action) const;
    void QLEActionBack();
    void QLEActionToggleTouchMode();
    void QLEActionHome();
    void QLEActionSwitcher();
    void QLEActionLock();
    void disablePresentDelayTimer();
    void disableHoldTimer();
    void disableGestureTimerAndBlockNextTap(bool block);
    std::shared_ptr<uikit::View> hitTest(uikit::Point point, const uikit::Event* event) override;

    const Settings& settings() const { return settings_; }
    void setSettings(Settings settings);
    const std::shared_ptr<uikit::Label>& helperLabel() const { return helperLabel_; }
    void setHelperLabel(std::shared_ptr<uikit::Label> label) { helperLabel_ = std::move(label); }
    bool isPresenting() const { return isPresenting_; }
    void setIsPresenting(bool presenting) { isPresenting_ = presenting; }
    bool isShowing() const { return isShowing_; }
    void setIsShowing(bool showing) { isShowing_ = showing; }
    bool sensorIsActive() const { return sensorIsActive_; }
    void setSensorIsActive(bool active) { sensorIsActive_ = active; }
    bool isPreformingAction() const { return isPreformingAction_; }
    void setIsPreformingAction(bool performing) { isPreformingAction_ = performing; }
    const std::vector<Row>& indicatorsStack() const { return indicatorsStack_; }
    void setIndicatorsStack(std::vector<Row> stack) { indicatorsStack_ = std::move(stack); }
    const Row& currentIndicators() const { return currentIndicators_; }
    void setCurrentIndicators(Row row) { currentIndicators_ = std::move(row); }
    const std::shared_ptr<IndicatorView>& currentSelectedIndicator() const {
        return currentSelectedIndicator_;
    }
    void setCurrentSelectedIndicator(std::shared_ptr<IndicatorView> indicator) {
        currentSelectedIndicator_ = std::move(indicator);
    }
    std::uint64_t controlStyle() const { return controlStyle_; }
    // A lock state of the Settings module's own: it flips it and reads it
    // back, and nothing else looks at it.
    bool locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }

    // Read-outs of the private fields, for the simulator's state print and tests.
    double selectedIndicator() const { return selectedIndicator_; }
    double lastSelectedIndicator() const { return lastSelectedIndicator_; }
    bool forceTouchIsDown() const { return forceTouchIsDown_; }
    double lastTouchDown() const { return lastTouchDown_; }
    double lastTouchUp() const { return lastTouchUp_; }
    const std::shared_ptr<device::Timer>& presentDelayTimer() const { return presentDelayTimer_; }
    const std::shared_ptr<device::Timer>& holdTimer() const { return holdTimer_; }
    const std::shared_ptr<device::Timer>& gestureTimer() const { return gestureTimer_; }
    const std::shared_ptr<motion::MotionManager>& motionManager() const { return motionManager_; }

    // Whether sensor taps are dropped in this process.
    static bool blockTap();

    // Defines the class and its operations in the current process.
    static void registerClass();

    // The gyroscope handler of the tilt style, for one sample.
    void tiltSample(double rotationRateY);

  private:
    struct NewSpring {
        std::optional<spring::Vector2> fromValue;
        double bounciness = 0;
        double beginTime = 0;
    };

    std::shared_ptr<QLEWindow> self();
    std::weak_ptr<QLEWindow> weakSelf();
    const foundation::Value& setting(foundation::DictionaryIndex::Key key) const;
    // The "animationMultiplier" setting within the slider's 0 to 3, as every
    // spring's push, bounciness and stagger read it.
    float animationMultiplier() const;
    // The one rule for every spring of the window: retarget the animation
    // attached under `key`, or else make, set up and attach a new one.
    std::shared_ptr<spring::SpringAnimation> springTo(
        const std::shared_ptr<IndicatorView>& indicator,
        spring::Property property,
        const char* key,
        spring::Vector2 target,
        const NewSpring& fresh);
    NewSpring freshSpring(double beginTime = 0) const;
    void springScale(const std::shared_ptr<IndicatorView>& indicator, double scale);
    void springHome(const std::shared_ptr<IndicatorView>& indicator, double lift, double beginTime);
    double stagger(std::size_t index) const;
    void runAction(const foundation::Value& action);

    std::shared_ptr<motion::MotionManager> motionManager_;
    double lastSelectedIndicator_ = 0;
    double selectedIndicator_ = 0;
    std::shared_ptr<device::Timer> presentDelayTimer_;
    std::shared_ptr<device::Timer> holdTimer_;
    std::shared_ptr<device::Timer> gestureTimer_;
    bool forceTouchIsDown_ = false;
    double lastTouchDown_ = 0;
    double lastTouchUp_ = 0;
    bool isPresenting_ = false;
    bool isShowing_ = false;
    bool sensorIsActive_ = false;
    bool isPreformingAction_ = false;
    Settings settings_;
    // Settings are read at every use, some on every gyroscope sample, so
    // they are looked up through an index of the present dictionary.
    foundation::DictionaryIndex settingsIndex_;
    std::shared_ptr<uikit::Label> helperLabel_;
    std::vector<Row> indicatorsStack_;
    Row currentIndicators_;
    std::shared_ptr<IndicatorView> currentSelectedIndicator_;
    std::uint64_t controlStyle_ = ControlStyleTilt;
    bool locked_ = false;
};

}  // namespace quillet
