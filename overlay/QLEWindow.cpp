/*
 * Owns the single overlay window of the process. It is created once, covers the main screen above
 * alert windows, and lets through every touch that does not land on an indicator. init loads the
 * settings file into an index that setting() reads, adds a helper label along the bottom, starts
 * the tilt control style and registers with the biometric resource for sensor events.
 * setControlStyle switches between touch, drag and tilt, presenting the row or starting the
 * gyroscope as each style needs. registerClass publishes the class, its class methods and the
 * selectors reached by runtime messaging and runAction.
 */
#include "overlay/QLEWindow.h"

#include "platform/device/Device.h"
#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/device/Timer.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/VisualEffectView.h"

// The window itself: its one instance per process, its settings, its set-up,
// the control style and helper label, the hit test, the cancelling of its
// timers and its class. The other concerns live in QLEWindow+*.cpp.

namespace quillet {

namespace {

// What a setting absent from the settings reads as.
const foundation::Value kNoSetting;

// made is set before the first attempt, so a failed creation is never retried and each later call
// returns null.
struct SharedWindowSlot {
    bool made = false;
    std::shared_ptr<QLEWindow> window;
};

const device::ProcessLocal<SharedWindowSlot> sharedWindowSlot;

// Text shown under the row for each style; tilt and any unknown style share the last one.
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

// Resolves to a fixed file name in the Library/Preferences folder under the home directory.
std::string QLEWindow::settingsPath() {
    return foundation::format("%@/Library/Preferences/%@",
                              {foundation::homeDirectory(), "com.kestro.QuilletSettings.plist"});
}

// The path is mapped through the device file system to a host path before it is read.
QLEWindow::Settings QLEWindow::getSettings() {
    return foundation::readDictionaryFile(
        device::Device::current().fileSystem().hostPath(settingsPath()));
}

QLEWindow::QLEWindow() = default;
QLEWindow::~QLEWindow() {
    // The gyroscope handler calls the window directly (see startMonitoring).
    stopMonitoring();
}

// shared_from_this cast back to the window type. Callbacks capture it to keep the window alive
// until they run, while weakSelf serves those that should skip work for a window already gone.
std::shared_ptr<QLEWindow> QLEWindow::self() {
    return std::static_pointer_cast<QLEWindow>(shared_from_this());
}

std::weak_ptr<QLEWindow> QLEWindow::weakSelf() {
    return self();
}

// Returns whether the window was made. The label must exist before setControlStyle, which sets its
// text. Under the tilt style that call reaches startMonitoring, which returns because nothing is
// showing yet.
bool QLEWindow::init() {
    const bool made = uikit::Window::initWithFrame(uikit::Screen::main().bounds());
    if (made) {
        // Two levels above alert windows.
        setWindowLevel(uikit::kWindowLevelAlert + 2.0);
        setHidden(false);
        setAlpha(1.0);
        indicatorsStack_.clear();
        currentIndicators_.clear();
        setSettings(getSettings());
        device::log("[QLE] setup is complete");

        const uikit::Rect bounds = frame();
        auto label = std::make_shared<uikit::Label>();
        // A 20-point strip across the full width at the bottom edge, transparent until
        // hideHelperLabel shows it.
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
    // A window that failed to initialise registers a null observer in place of itself.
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

// The index is built from the stored copy after the move and is emptied when there are no
// settings, so every lookup then yields kNoSetting.
void QLEWindow::setSettings(Settings settings) {
    settings_ = std::move(settings);
    settingsIndex_ =
        settings_ ? foundation::DictionaryIndex(*settings_) : foundation::DictionaryIndex();
}

// Absent keys return the shared empty value by reference, so callers never hold a temporary.
const foundation::Value& QLEWindow::setting(foundation::DictionaryIndex::Key key) const {
    const foundation::Value* found = settingsIndex_.find(key);
    return found ? *found : kNoSetting;
}

// Touch shows the row at once if nothing is up, stops the gyroscope, selects no indicator and
// settles every indicator at 0.75. Drag turns a pending presentation straight into a shown one, or
// presents if nothing is up. Tilt and other values only start the gyroscope, which runs only while
// a row is shown.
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
    // A duration of 0 applies the change without animation.
    uikit::View::animate(animated ? 0.3 : 0.0, [&] { label->setAlpha(hide ? 0.0 : 1.0); });
}

std::shared_ptr<uikit::View> QLEWindow::hitTest(uikit::Point point, const uikit::Event* event) {
    std::shared_ptr<uikit::View> view = uikit::Window::hitTest(point, event);
    // Only an indicator's disc takes a touch; everything else falls through
    // to the windows below.
    return std::dynamic_pointer_cast<uikit::VisualEffectView>(view) ? view : nullptr;
}

// Does nothing unless a valid timer is held; otherwise the timer is invalidated and released so
// its callback never runs.
void QLEWindow::disablePresentDelayTimer() {
    if (!presentDelayTimer_ || !presentDelayTimer_->isValid())
        return;
    device::log("[QLE] invalidate presentation timer");
    presentDelayTimer_->invalidate();
    presentDelayTimer_.reset();
}

// Cancels the pending switch of a presented row to active, in the same way.
void QLEWindow::disableHoldTimer() {
    if (!holdTimer_ || !holdTimer_->isValid())
        return;
    holdTimer_->invalidate();
    holdTimer_.reset();
}

// Defines the runtime class as a UIWindow subclass built by the window's factory, then binds class
// and instance selectors to the C++ methods. The biometric observer selector routes sensor events
// to observeEvent, and the QLEAction names are what runAction finds through respondsToSelector.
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
        // Settings come back wrapped as one value, or as an empty any when there are none.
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
