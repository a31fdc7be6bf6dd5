#include "overlay/QLEWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "overlay/BlockAction.h"
#include "overlay/IndicatorView.h"
#include "overlay/SystemActions.h"
#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/device/Timer.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/foundation/PropertyList.h"
#include "platform/motion/MotionManager.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/Touch.h"
#include "platform/uikit/VisualEffectView.h"

namespace quillet {

namespace {

constexpr const char* kScaleKey = "springAnimation";
constexpr const char* kCentreKey = "upAnimation";
constexpr double kRowLift = 50;
constexpr double kStaggerStep = 0.03;
constexpr double kHardPressForce = 6.0;
constexpr double kTapDuration = 0.2;
// The wall clock near 1.7e9 s moves in steps of 2^-22 s, so a rest of exactly
// kTapDuration measures a step over it at most start instants; a microsecond
// of slack makes it a tap at every one.
constexpr double kTapClockSlack = 1e-6;
constexpr double kTiltDeadZone = 0.1;
constexpr double kTiltStep = 0.038;

constexpr std::uint32_t kSelectionSound = 1519;
constexpr std::uint32_t kPressSound = 1520;
constexpr std::uint32_t kReleaseSound = 1519;

struct SharedWindowSlot {
    bool made = false;
    std::shared_ptr<QLEWindow> window;
};

const device::ProcessLocal<SharedWindowSlot> sharedWindowSlot;
const device::ProcessLocal<bool> blockTapFlag;

const char* helperText(std::uint64_t style) {
    switch (style) {
        case QLEWindow::ControlStyleTouch:
            return "Touch Modules";
        case QLEWindow::ControlStyleDrag:
            return "Drag + Force Touch";
        default:
            return "Tilt + Click Home Button";
    }
}

// The model values of a running spring are not exposed, so the home position
// of an indicator is always computed from the frame it was made for.
uikit::Point homeCentre(const IndicatorView& indicator, double lift) {
    const uikit::Point centre = indicator.preferedFrame().center();
    return {centre.x, centre.y - lift};
}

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

std::shared_ptr<QLEWindow> QLEWindow::sharedWindow() {
    SharedWindowSlot& slot = sharedWindowSlot.get();
    if (!slot.made) {
        slot.made = true;
        std::shared_ptr<QLEWindow> window = runtime::allocAs<QLEWindow>("QLEWindow");
        if (window && window->init())
            slot.window = std::move(window);
    }
    return slot.window;
}

std::string QLEWindow::settingsPath() {
    return foundation::format("%@/Library/Preferences/%@",
                              {foundation::homeDirectory(), "com.kestro.QuilletSettings.plist"});
}

QLEWindow::Settings QLEWindow::getSettings() {
    return foundation::readDictionaryFile(
        device::Device::current().fileSystem().hostPath(settingsPath()));
}

bool QLEWindow::blockTap() {
    return blockTapFlag.get();
}

QLEWindow::QLEWindow() = default;
QLEWindow::~QLEWindow() = default;

std::shared_ptr<QLEWindow> QLEWindow::self() {
    return std::static_pointer_cast<QLEWindow>(shared_from_this());
}

std::weak_ptr<QLEWindow> QLEWindow::weakSelf() {
    return self();
}

bool QLEWindow::init() {
    const bool made = uikit::Window::initWithFrame(uikit::Screen::main().bounds());
    if (made) {
        setWindowLevel(uikit::kWindowLevelAlert + 2.0);
        setHidden(false);
        setAlpha(1.0);
        indicatorsStack_.clear();
        currentIndicators_.clear();
        settings_ = getSettings();
        device::log("[QLE] setup is complete");

        const uikit::Rect bounds = frame();
        auto label = std::make_shared<uikit::Label>();
        label->initWithFrame({0, bounds.height - 20, bounds.width, 20});
        label->setTextAlignment(uikit::TextAlignment::center);
        label->setTextColor(uikit::Color::white());
        label->setFont(uikit::Font::boldSystemFont(10.0));
        label->layer().setShadowColor(uikit::Color::black());
        label->layer().setShadowOpacity(0.5);
        label->layer().setShadowOffset({0, 0});
        label->setAlpha(0.0);
        helperLabel_ = label;
        addSubview(label);

        setControlStyle(ControlStyleTilt);
        makeKeyAndVisible();
    }

    // Finger detection is wanted for the life of the process, even when no
    // window could be made; a process without the sensor classes skips it.
    runtime::Class* resourceClass = runtime::classNamed("SBUIBiometricResource");
    runtime::msgSend(runtime::msgSendToClass<runtime::Id>(resourceClass, "sharedInstance"),
                     "addObserver:", made ? runtime::Id(self()) : runtime::Id());
    runtime::Class* assertionClass = runtime::classNamed("_SBUIBiometricOperationAssertion");
    runtime::Id assertion =
        runtime::msgSend<runtime::Id>(assertionClass ? assertionClass->alloc() : runtime::Id(),
                                      "initWithIdentifier:forReason:queue:invalidationBlock:",
                                      std::string("FingerDetectionWanted"), std::string("Quillet"),
                                      std::string("com.apple.main-thread"), runtime::Id());
    runtime::msgSend(runtime::msgSendToClass<runtime::Id>(
                         runtime::classNamed("SBUIBiometricResource"), "sharedInstance"),
                     "_addFingerDetectionWantedAssertion:", assertion);
    return made;
}

const foundation::Value& QLEWindow::setting(std::string_view key) const {
    static const foundation::Value absent;
    if (!settings_)
        return absent;
    auto found = settings_->find(key);
    return found == settings_->end() ? absent : found->second;
}

// ---- Control style and helper label ----

void QLEWindow::setControlStyle(std::uint64_t style) {
    controlStyle_ = style;
    helperLabel_->setText(helperText(style));
    switch (style) {
        case ControlStyleTouch:
            if (!isPresenting_ && !isShowing_)
                presentDelayed();
            stopMonitoring();
            selectIndicator(kNoIndicator);
            removeButtonScaling();
            break;
        case ControlStyleDrag:
            if (isPresenting_) {
                isPresenting_ = false;
                isShowing_ = true;
            } else if (!isShowing_) {
                presentDelayed();
            }
            break;
        default:
            startMonitoring();
            break;
    }
}

void QLEWindow::hideHelperLabel(bool hide, bool animated) {
    // While the setting is on, the label keeps whatever it shows.
    if (setting("hideHelperLabel").boolValue())
        return;
    const std::shared_ptr<uikit::Label> label = helperLabel_;
    uikit::View::animate(animated ? 0.3 : 0.0, [&] { label->setAlpha(hide ? 0.0 : 1.0); });
}

std::shared_ptr<uikit::View> QLEWindow::hitTest(uikit::Point point, const uikit::Event* event) {
    std::shared_ptr<uikit::View> view = uikit::Window::hitTest(point, event);
    // Only an indicator's disc takes a touch; everything else falls through
    // to the windows below.
    return std::dynamic_pointer_cast<uikit::VisualEffectView>(view) ? view : nullptr;
}

void QLEWindow::disablePresentDelayTimer() {
    if (!presentDelayTimer_ || !presentDelayTimer_->isValid())
        return;
    device::log("[QLE] invalidate presentation timer");
    presentDelayTimer_->invalidate();
    presentDelayTimer_.reset();
}

void QLEWindow::disableHoldTimer() {
    if (!holdTimer_ || !holdTimer_->isValid())
        return;
    holdTimer_->invalidate();
    holdTimer_.reset();
}

// ---- Sensor events, gestures and named actions ----

void QLEWindow::observeEvent(const runtime::Id&, std::uint64_t event) {
    if (applicationIsLocked())
        return;
    if (event == 1) {
        sensorIsActive_ = true;
    } else {
        device::dispatchAfter(0.4, [window = self()] { window->sensorIsActive_ = false; });
        if (event != 0)
            return;
    }
    const double now = device::wallTime();
    if (event == 1) {
        if (controlStyle_ != ControlStyleTouch)
            setHomeButtonState(1);
        lastTouchDown_ = now;
        return;
    }
    if (now - lastTouchDown_ <= kTapDuration + kTapClockSlack)
        handleGesture(0);
    else if (controlStyle_ != ControlStyleTouch)
        setHomeButtonState(0);
    lastTouchUp_ = now;
}

void QLEWindow::setHomeButtonState(std::uint64_t state) {
    if (controlStyle_ != ControlStyleTilt)
        return;
    if (state == 0) {
        device::log("[QLE] state changed to 0");
        device::dispatchAfter(0.1, [window = self()] {
            const bool timerPending =
                window->presentDelayTimer_ && window->presentDelayTimer_->isValid();
            if (window->controlStyle_ == ControlStyleTilt &&
                (window->isPresenting_ || window->isShowing_ || timerPending))
                window->dismiss();
        });
        return;
    }
    if (state != 1)
        return;
    device::log("[QLE] state changed to 1");
    if (isPresenting_ || isShowing_) {
        dismiss();
        return;
    }
    lastSelectedIndicator_ = -1.0;
    device::log("[QLE] starting presentation timer");
    const float delay = setting("presentationDelay").floatValue();
    // A timer the field held before keeps running; presentDelayed cancels
    // whichever is left when the first one fires.
    presentDelayTimer_ =
        device::Timer::scheduled(static_cast<double>(delay), [weak = weakSelf()](device::Timer&) {
            if (auto window = weak.lock())
                window->presentDelayed();
        });
}

void QLEWindow::handleGesture(std::uint64_t gesture) {
    device::dispatchAsync([window = self(), gesture] {
        window->disablePresentDelayTimer();
        window->disableGestureTimerAndBlockNextTap(false);
        if (window->isPresenting_ && window->controlStyle_ != ControlStyleTouch)
            window->dismiss();
        switch (gesture) {
            case 0:
                if (blockTapFlag.get())
                    return;
                window->gestureTimer_ =
                    device::Timer::scheduled(0.3, [weak = window->weakSelf()](device::Timer&) {
                        if (auto tapped = weak.lock())
                            tapped->handleTapTouchIDGesture();
                    });
                return;
            case 1:
                device::log("[QLE] doubletapped");
                window->handleDoubleTapTouchIDGesture();
                [[fallthrough]];
            case 2:
                device::log("[QLE] swiped");
                blockTapFlag.get() = true;
                device::dispatchAfter(0.3, [] { blockTapFlag.get() = false; });
                return;
            default:
                return;
        }
    });
}

void QLEWindow::disableGestureTimerAndBlockNextTap(bool) {
    if (!gestureTimer_ || !gestureTimer_->isValid())
        return;
    gestureTimer_->invalidate();
    gestureTimer_.reset();
    device::log("[QLE] blocked tap");
    blockTapFlag.get() = true;
    device::dispatchAfter(0.4, [] {
        device::log("[QLE] unblocked tap");
        blockTapFlag.get() = false;
    });
}

void QLEWindow::handleTapTouchIDGesture() {
    disableGestureTimerAndBlockNextTap(true);
    runAction(setting("tapSensorAction"));
}

void QLEWindow::handleDoubleTapTouchIDGesture() {
    disableGestureTimerAndBlockNextTap(false);
    runAction(setting("doubleTapSensorAction"));
}

std::string QLEWindow::parseActionString(const foundation::Value& action) const {
    std::string name = foundation::format("QLEAction%@", {action});
    std::erase(name, ' ');
    return name;
}

void QLEWindow::runAction(const foundation::Value& action) {
    const std::string selector = parseActionString(action);
    if (respondsToSelector(selector))
        runtime::send(self(), selector);
}

void QLEWindow::QLEActionBack() {
    postBackToFrontmostApplication();
}

void QLEWindow::QLEActionToggleTouchMode() {
    toggleTouchStyle(*this);
}

void QLEWindow::QLEActionHome() {
    returnToHomeScreen();
}

void QLEWindow::QLEActionSwitcher() {
    runtime::msgSend(mainSwitcher(), "toggleSwitcherNoninteractivelyWithSource:", std::int64_t{1});
}

void QLEWindow::QLEActionLock() {
    lockAfterDismissing();
}

// ---- Selection, tilt, drag and press ----

float QLEWindow::animationMultiplier() const {
    return setting("animationMultiplier").floatValue();
}

double QLEWindow::stagger(std::size_t index) const {
    return static_cast<double>(static_cast<float>(index) * static_cast<float>(kStaggerStep) *
                               animationMultiplier());
}

QLEWindow::NewSpring QLEWindow::freshSpring(double beginTime) const {
    return NewSpring{std::nullopt, static_cast<double>(20.0f * animationMultiplier()), beginTime};
}

std::shared_ptr<spring::SpringAnimation> QLEWindow::springTo(
    const std::shared_ptr<IndicatorView>& indicator,
    spring::Property property,
    const char* key,
    spring::Vector2 target,
    const NewSpring& fresh) {
    spring::SpringEngine& engine = spring::SpringEngine::current();
    if (std::shared_ptr<spring::SpringAnimation> running = engine.animation(*indicator, key)) {
        running->setTarget(target);
        return running;
    }
    const double velocity = static_cast<double>(2.0f * animationMultiplier());
    auto animation = std::make_shared<spring::SpringAnimation>(property);
    animation->setTarget(target);
    animation->setFromValue(fresh.fromValue);
    animation->setVelocity({velocity, velocity});
    animation->setBounciness(fresh.bounciness);
    if (fresh.beginTime > 0)
        animation->setBeginTime(fresh.beginTime);
    engine.add(indicator, key, animation);
    return animation;
}

void QLEWindow::springScale(const std::shared_ptr<IndicatorView>& indicator, double scale) {
    springTo(indicator, spring::Property::scale, kScaleKey, {scale, scale}, freshSpring());
}

void QLEWindow::springHome(const std::shared_ptr<IndicatorView>& indicator,
                           double lift,
                           double beginTime) {
    const uikit::Point home = homeCentre(*indicator, lift);
    springTo(indicator, spring::Property::center, kCentreKey, {home.x, home.y},
             freshSpring(beginTime));
}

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
    motionManager_->startGyroUpdates(motion::OperationQueue::current(),
                                     [weak = weakSelf()](const motion::GyroData& data) {
                                         if (auto window = weak.lock())
                                             window->tiltSample(data.rotationRate.y);
                                     });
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

// ---- Rows and their springs ----

void QLEWindow::presentDelayed() {
    device::log("[QLE] Presenting");
    isPresenting_ = true;
    disablePresentDelayTimer();
    std::vector<RowEntry> entries;
    // A value that is not a list of names gives an empty row.
    if (const foundation::Array* names = setting("modules").asArray()) {
        for (const foundation::Value& name : *names)
            entries.emplace_back(name.description());
    }
    presentActions(entries, false);
    holdTimer_ = device::Timer::scheduled(0.5, [weak = weakSelf()](device::Timer&) {
        if (auto window = weak.lock())
            window->animateActive();
    });
    hideHelperLabel(false, true);
}

void QLEWindow::presentActions(const std::vector<RowEntry>& entries, bool modally) {
    if (modally) {
        indicatorsStack_.insert(indicatorsStack_.begin(), currentIndicators_);
        for (std::size_t row = 0; row < indicatorsStack_.size(); ++row)
            animateStackIndicators(indicatorsStack_[row], row);
    }
    currentIndicators_ = Row{};

    // An entry whose name selects no module class gets no indicator, and the
    // others close up over the slots.
    struct Made {
        std::shared_ptr<IndicatorView> indicator;
        const BlockAction* record;
    };
    std::vector<Made> made;
    for (const RowEntry& entry : entries) {
        const auto* record = std::get_if<std::shared_ptr<BlockAction>>(&entry);
        const std::string name = record ? (*record)->name() : std::get<std::string>(entry);
        auto indicator =
            runtime::allocAs<IndicatorView>(foundation::format("QLE%@Extension", {name}));
        if (indicator)
            made.push_back({indicator, record ? record->get() : nullptr});
    }

    const uikit::Rect bounds = frame();
    const double count = static_cast<double>(made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const double slot = bounds.width / count;
        const uikit::Rect slotFrame{slot * 0.5 + slot * static_cast<double>(i) - 25,
                                    bounds.height - 12 - 50, 50, 50};
        const std::shared_ptr<IndicatorView>& indicator = made[i].indicator;
        if (!indicator->initWithFrame(slotFrame))
            continue;
        if (const BlockAction* record = made[i].record) {
            indicator->setBlock(record->block());
            indicator->setInfo(record->info());
            if (record->customImage()) {
                indicator->imgView()->setImage(record->customImage());
                indicator->imgView()->setAlpha(1.0);
            }
        }
        currentIndicators_.push_back(indicator);
        addSubview(indicator);
    }
    presentIndicators();
}

void QLEWindow::presentIndicators() {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        NewSpring grow = freshSpring(now + stagger(i));
        grow.fromValue = spring::Vector2{0, 0};
        springTo(indicator, spring::Property::scale, kScaleKey, {0.5, 0.5}, grow);

        const uikit::Point centre = indicator->center();
        const uikit::Point home = homeCentre(*indicator, 0);
        NewSpring rise = freshSpring(now + stagger(i));
        rise.fromValue = spring::Vector2{centre.x, centre.y + 100};
        springTo(indicator, spring::Property::center, kCentreKey, {home.x, home.y}, rise);
    }
}

void QLEWindow::animateStackIndicators(const Row& row, std::uint64_t rowNumber) {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < row.size(); ++i)
        springHome(row[i], static_cast<double>(rowNumber + 1) * kRowLift, now + stagger(i));
}

void QLEWindow::dismissCurrentIndicators() {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        const uikit::Point centre = indicator->center();
        NewSpring fall = freshSpring(now + stagger(i));
        fall.bounciness = 0;
        std::shared_ptr<spring::SpringAnimation> drop = springTo(
            indicator, spring::Property::center, kCentreKey, {centre.x, centre.y + 100}, fall);
        drop->setBounciness(0);
        drop->setCompletion([window = self(), indicator](bool) {
            // The engine only queues the removal; views and rows change in a
            // later turn of the main queue.
            device::dispatchAsync([window, indicator] {
                indicator->removeFromSuperview();
                std::erase(window->currentIndicators_, indicator);
            });
        });

        NewSpring shrink = freshSpring(now + 2 * stagger(i));
        shrink.bounciness = 0;
        springTo(indicator, spring::Property::scale, kScaleKey, {0, 0}, shrink);
    }
}

void QLEWindow::popStack() {
    dismissCurrentIndicators();
    if (!indicatorsStack_.empty()) {
        const double now = device::mediaTime();
        for (std::size_t row = 0; row < indicatorsStack_.size(); ++row) {
            const Row& indicators = indicatorsStack_[row];
            for (std::size_t i = 0; i < indicators.size(); ++i)
                springHome(indicators[i], static_cast<double>(row) * kRowLift, now + stagger(i));
        }
        currentIndicators_ = std::move(indicatorsStack_.front());
        indicatorsStack_.erase(indicatorsStack_.begin());
    }
    removeButtonScalingIfNeeded();
}

void QLEWindow::animateActive() {
    isPresenting_ = false;
    isShowing_ = true;
    selectIndicator(currentIndicators_.size() / 2);
    startMonitoring();
}

void QLEWindow::dismiss() {
    isPresenting_ = false;
    isShowing_ = false;
    device::dispatchAfter(0.4, [window = self()] { window->sensorIsActive_ = false; });
    stopMonitoring();
    disableHoldTimer();
    disablePresentDelayTimer();
    while (!indicatorsStack_.empty())
        popStack();
    dismissCurrentIndicators();
    setControlStyle(ControlStyleTilt);
    hideHelperLabel(true, false);
}

// ---- Registration ----

void QLEWindow::registerClass() {
    runtime::Class& cls = runtime::ClassTable::current().define("QLEWindow", "UIWindow",
                                                                runtime::factoryOf<QLEWindow>());
    cls.setClassMethod("sharedWindow", [](runtime::Class&, runtime::Arguments&) -> std::any {
        return runtime::Id(sharedWindow());
    });
    cls.setClassMethod("settingsPath", [](runtime::Class&, runtime::Arguments&) -> std::any {
        return settingsPath();
    });
    cls.setClassMethod("getSettings", [](runtime::Class&, runtime::Arguments&) -> std::any {
        Settings settings = getSettings();
        return settings ? std::any(foundation::Value(std::move(*settings))) : std::any();
    });
    cls.setMethod("biometricResource:observeEvent:",
                  runtime::implementationOf(&QLEWindow::observeEvent));
    cls.setMethod("QLEActionBack", runtime::implementationOf(&QLEWindow::QLEActionBack));
    cls.setMethod("QLEActionToggleTouchMode",
                  runtime::implementationOf(&QLEWindow::QLEActionToggleTouchMode));
    cls.setMethod("QLEActionHome", runtime::implementationOf(&QLEWindow::QLEActionHome));
    cls.setMethod("QLEActionSwitcher", runtime::implementationOf(&QLEWindow::QLEActionSwitcher));
    cls.setMethod("QLEActionLock", runtime::implementationOf(&QLEWindow::QLEActionLock));
    cls.setMethod("locked", runtime::implementationOf(&QLEWindow::locked));
    cls.setMethod("setLocked:", runtime::implementationOf(&QLEWindow::setLocked));
}

}  // namespace quillet
