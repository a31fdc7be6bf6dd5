/*
 * Installs the library's hooks when the process loads it, and prepares the overlay once the home
 * screen finishes launching. At launch the replaced method runs first. A missing settings file is
 * then created with first-run values, the shared window is stored in HookState and the
 * fluid-switcher hooks are checked. HookState is the state shared with every hook: its window
 * stays empty until launch, and its flag lets those hooks go in only once.
 */
#include "hooks/Quillet.h"

#include "hooks/HookState.h"
#include "hooks/QuilletHooks.h"
#include "hooks/WindowReference.h"
#include "overlay/Notifications.h"
#include "overlay/OverlayClasses.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "platform/device/System.h"
#include "platform/foundation/PropertyList.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"

namespace quillet {

namespace {

constexpr const char* kLaunchSelector = "applicationDidFinishLaunching:";

// The values a first launch stores, in the order it stores them.
void setFirstRunValues(foundation::Dictionary& settings) {
    // Five modules start enabled, in this stored order. Both multipliers start at 1.0 and all
    // three feedback options are on.
    settings["modules"] = foundation::Array{"Back", "Switcher", "Home", "QuickSwitch", "Respring"};
    settings["animationMultiplier"] = 1.0f;
    settings["tiltMultiplier"] = 1.0f;
    settings["feedbackWhileScrolling"] = true;
    settings["feedbackOnPress"] = true;
    settings["feedbackOnRelease"] = true;
}

void writeFirstRunSettings(const std::string& path) {
    device::log("[Gable] Thanks for installing Quillet, hold tight while we get setup! !");
    const std::filesystem::path hostPath = device::Device::current().fileSystem().hostPath(path);
    // The empty dictionary is written before getSettings is asked, and the second write replaces
    // it.
    foundation::writePropertyListFile(foundation::Value(foundation::Dictionary{}), hostPath, false);
    // When the empty file could not be written, nothing comes back and
    // nothing more is written; the next launch tries again.
    QLEWindow::Settings settings = QLEWindow::getSettings();
    if (!settings)
        return;
    setFirstRunValues(*settings);
    // What getSettings returned, with the first-run values set over it, then replaces the empty
    // file.
    foundation::writePropertyListFile(foundation::Value(std::move(*settings)), hostPath, true);
}

// The home-indicator hooks, once in the life of the process, on a device whose
// key window keeps a bottom inset or whose settings ask for them.
void installFluidSwitcherHooksIfWanted() {
    HookState& state = HookState::current();
    const std::shared_ptr<uikit::Window> keyWindow = uikit::Application::shared()->keyWindow();
    // With no key window the inset counts as 0, so only the setting can ask for the hooks. Any
    // positive inset, such as 34, is enough on its own.
    const double bottomInset = keyWindow ? keyWindow->safeAreaInsets().bottom : 0;
    const bool wanted = WindowReference(state.window).setting("iPhonexGestures").boolValue();
    // The flag is set before the install, so a later reload that finds the same condition hooks
    // nothing twice.
    if ((bottomInset > 0 || wanted) && !state.fluidSwitcherHooksInstalled) {
        state.fluidSwitcherHooksInstalled = true;
        installFluidSwitcherHooks(runtime::classNamed("SBFluidSwitcherViewController"));
    }
}

std::any applicationDidFinishLaunching(const runtime::Id& self, runtime::Arguments& arguments) {
    callReplaced(kLaunchSelector, self, arguments);
    const std::string path = QLEWindow::settingsPath();
    // An existing file is never rewritten, so the first-run values reach only a device that has no
    // file.
    if (!device::Device::current().fileSystem().exists(path))
        writeFirstRunSettings(path);
    // Until this store, every WindowReference the hooks make is empty.
    HookState::current().window = QLEWindow::sharedWindow();
    // Without this the home-indicator swipe would only work after the first
    // settings change.
    installFluidSwitcherHooksIfWanted();
    return {};
}

// The notification's name is not used.
void prefsChanged(const std::string&) {
    reloadPreferences();
}

void constructor() {
    hookMethod(runtime::classNamed("SpringBoard"), kLaunchSelector, applicationDidFinishLaunching);
    installGrabberHooks(runtime::classNamed("SBControlCenterController"));
    const char* assertionInit = "initWithIdentifier:forReason:queue:invalidationBlock:";
    hookMethod(runtime::classNamed("_SBUIBiometricOperationAssertion"), assertionInit,
               passingOn(assertionInit));
    installHomeButtonHooks(runtime::classNamed("SBHomeHardwareButton"));
    const char* activateSwitcher = "activateSwitcherNoninteractivelyWithSource:";
    hookMethod(runtime::classNamed("SBMainSwitcherViewController"), activateSwitcher,
               passingOn(activateSwitcher));
    installBackHandler(runtime::classNamed("UIApplication"));
    // Every later settings change arrives here and reloads the window's settings.
    notify::DarwinNotifyCenter::addObserver(std::string(kSettingsChangedNotification),
                                            prefsChanged);
}

}  // namespace

substrate::Image libraryImage() {
    return substrate::Image{
        "Quillet",
        "/Library/MobileSubstrate/DynamicLibraries/Quillet.dylib",
        [] { registerOverlayClasses(ModuleSet::library); },
        constructor,
    };
}

void reloadPreferences() {
    HookState& state = HookState::current();
    // Before launch there is no window, so a notification then changes nothing and installs no
    // hooks.
    if (!state.window)
        return;
    state.window->setSettings(QLEWindow::getSettings());
    installFluidSwitcherHooksIfWanted();
}

}  // namespace quillet
