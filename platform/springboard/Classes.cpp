/*
 * Defines the home screen's runtime classes and binds each selector to a C++ member, so that
 * messages the system sends reach these objects. Each class is created through defineNew with a
 * superclass name and a factory. Methods are added only when defineNew hands back a class, so one
 * defined earlier keeps its methods untouched. UIKit's classes are registered first and
 * SpringBoard is then made the principal class. The rest follow in a fixed order, ending with the
 * register of apps and its icons. Classes with one instance per process also get a sharedInstance
 * class method.
 */
#include "platform/springboard/Classes.h"

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/AppSwitcherModel.h"
#include "platform/springboard/ApplicationController.h"
#include "platform/springboard/ApplicationIcon.h"
#include "platform/springboard/BiometricOperationAssertion.h"
#include "platform/springboard/BiometricResource.h"
#include "platform/springboard/ControlCenterController.h"
#include "platform/springboard/DisplayItem.h"
#include "platform/springboard/FluidSwitcherViewController.h"
#include "platform/springboard/HomeHardwareButton.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/springboard/MainSwitcherViewController.h"
#include "platform/springboard/SpringBoard.h"
#include "platform/springboard/SwitcherGesture.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/Image.h"

namespace springboard {

namespace {

using runtime::implementationOf;

// sharedInstance as a class method, answered by `instance`.
template <typename T>
void addSharedInstance(runtime::Class& cls, std::shared_ptr<T> (*instance)()) {
    // The class method ignores the class and its arguments and wraps whatever instance() returns,
    // possibly nothing, as a runtime::Id inside std::any. Only the function pointer is captured.
    cls.setClassMethod("sharedInstance", [instance](runtime::Class&, runtime::Arguments&) {
        return std::any(runtime::Id(instance()));
    });
}

// Selectors are spelled exactly as the system sends them, so some differ from the member names,
// such as _bringUPSpotlight: for bringUpSpotlight.
void addSpringBoardMethods(runtime::Class& cls) {
    cls.setMethod("applicationDidFinishLaunching:",
                  implementationOf(&SpringBoard::applicationDidFinishLaunching));
    cls.setMethod("isLocked", implementationOf(&SpringBoard::isLocked));
    cls.setMethod("_accessibilityFrontMostApplication",
                  implementationOf(&SpringBoard::accessibilityFrontMostApplication));
    cls.setMethod("_returnToHomescreenWithCompletion:",
                  implementationOf(&SpringBoard::returnToHomescreenWithCompletion));
    cls.setMethod("_simulateLockButtonPress",
                  implementationOf(&SpringBoard::simulateLockButtonPress));
    cls.setMethod("takeScreenshot", implementationOf(&SpringBoard::takeScreenshot));
    cls.setMethod("_handleGotoHomeScreenShortcut:",
                  implementationOf(&SpringBoard::handleGotoHomeScreenShortcut));
    cls.setMethod("_bringUPSpotlight:", implementationOf(&SpringBoard::bringUpSpotlight));
    cls.setMethod("launchApplicationWithIdentifier:suspended:",
                  implementationOf(&SpringBoard::launchApplicationWithIdentifier));
}

// Only the two getters become messages; icon, which ApplicationIcon reads, is not bound here.
void addInstalledApplicationMethods(runtime::Class& cls) {
    cls.setMethod("bundleIdentifier", implementationOf(&InstalledApplication::bundleIdentifier));
    cls.setMethod("displayName", implementationOf(&InstalledApplication::displayName));
}

// The switcher controller gets sharedInstance plus its toggle, activate, layout list and quit
// messages.
void addSwitcherMethods(runtime::Class& cls) {
    addSharedInstance(cls, &MainSwitcherViewController::sharedInstance);
    cls.setMethod(
        "toggleSwitcherNoninteractivelyWithSource:",
        implementationOf(&MainSwitcherViewController::toggleSwitcherNoninteractivelyWithSource));
    cls.setMethod(
        "activateSwitcherNoninteractivelyWithSource:",
        implementationOf(&MainSwitcherViewController::activateSwitcherNoninteractivelyWithSource));
    cls.setMethod("appLayouts", implementationOf(&MainSwitcherViewController::appLayouts));
    cls.setMethod("_quitAppsRepresentedByAppLayout:forReason:",
                  implementationOf(&MainSwitcherViewController::quitAppsRepresentedByAppLayout));
}

// The model only lists layouts, which AppSwitcherModel reads from the process's HomeScreenState.
void addSwitcherModelMethods(runtime::Class& cls) {
    addSharedInstance(cls, &AppSwitcherModel::sharedInstance);
    cls.setMethod("mainSwitcherAppLayouts",
                  implementationOf(&AppSwitcherModel::mainSwitcherAppLayouts));
}

// No message creates layouts here; only the two read-only queries allItems and description are
// answered.
void addLayoutMethods(runtime::Class& cls) {
    cls.setMethod("allItems", implementationOf(&AppLayout::allItems));
    cls.setMethod("description", implementationOf(&AppLayout::description));
}

// Display items answer only displayIdentifier, the same value AppLayout's description and contains
// read.
void addDisplayItemMethods(runtime::Class& cls) {
    cls.setMethod("displayIdentifier", implementationOf(&DisplayItem::displayIdentifier));
}

// The sensor binds sharedInstance, addObserver: and the underscored assertion message; deliver and
// wantedAssertionCount are not registered here as messages.
void addBiometricResourceMethods(runtime::Class& cls) {
    addSharedInstance(cls, &BiometricResource::sharedInstance);
    cls.setMethod("addObserver:", implementationOf(&BiometricResource::addObserver));
    cls.setMethod("_addFingerDetectionWantedAssertion:",
                  implementationOf(&BiometricResource::addFingerDetectionWantedAssertion));
}

// The four-part selector maps to one member that takes the identifier, reason, queue label and
// invalidation block.
void addAssertionMethods(runtime::Class& cls) {
    cls.setMethod("initWithIdentifier:forReason:queue:invalidationBlock:",
                  implementationOf(&BiometricOperationAssertion::initWithIdentifier));
}

// After sharedInstance come eight press handlers plus observeAnyPressUp, each bound to the
// HomeHardwareButton member of the matching name.
void addHomeButtonMethods(runtime::Class& cls) {
    addSharedInstance(cls, &HomeHardwareButton::sharedInstance);
    cls.setMethod("initialButtonDown:", implementationOf(&HomeHardwareButton::initialButtonDown));
    cls.setMethod("initialButtonUp:", implementationOf(&HomeHardwareButton::initialButtonUp));
    cls.setMethod("singlePressUp:", implementationOf(&HomeHardwareButton::singlePressUp));
    cls.setMethod("doublePressDown:", implementationOf(&HomeHardwareButton::doublePressDown));
    cls.setMethod("doublePressUp:", implementationOf(&HomeHardwareButton::doublePressUp));
    cls.setMethod("triplePressUp:", implementationOf(&HomeHardwareButton::triplePressUp));
    cls.setMethod("longPress:", implementationOf(&HomeHardwareButton::longPress));
    cls.setMethod("doubleTapUp:", implementationOf(&HomeHardwareButton::doubleTapUp));
    cls.setMethod("observeAnyPressUp", implementationOf(&HomeHardwareButton::observeAnyPressUp));
}

// The alias C only shortens the member names. The grabber-tongue selectors carry a distance and a
// velocity, which the handlers take as doubles.
void addControlCenterMethods(runtime::Class& cls) {
    using C = ControlCenterController;
    addSharedInstance(cls, &C::sharedInstance);
    cls.setMethod("grabberTongue:shouldReceiveTouch:",
                  implementationOf(&C::grabberTongueShouldReceiveTouch));
    cls.setMethod("grabberTongueBeganPulling:withDistance:andVelocity:",
                  implementationOf(&C::grabberTongueBeganPulling));
    cls.setMethod("grabberTongueUpdatedPulling:withDistance:andVelocity:",
                  implementationOf(&C::grabberTongueUpdatedPulling));
    cls.setMethod("grabberTongueEndedPulling:withDistance:andVelocity:",
                  implementationOf(&C::grabberTongueEndedPulling));
    cls.setMethod("grabberTongueCanceledPulling:withDistance:andVelocity:",
                  implementationOf(&C::grabberTongueCanceledPulling));
}

// As above, with F. The transaction messages cover the begin, update and end of a gesture, plus
// the manager's end-of-transaction call.
void addFluidSwitcherMethods(runtime::Class& cls) {
    using F = FluidSwitcherViewController;
    addSharedInstance(cls, &F::sharedInstance);
    cls.setMethod("gestureRecognizer:shouldReceiveTouch:",
                  implementationOf(&F::gestureRecognizerShouldReceiveTouch));
    cls.setMethod("fluidSwitcherGestureTransaction:didBeginGesture:",
                  implementationOf(&F::fluidSwitcherGestureTransactionDidBeginGesture));
    cls.setMethod("fluidSwitcherGestureTransaction:didUpdateGesture:",
                  implementationOf(&F::fluidSwitcherGestureTransactionDidUpdateGesture));
    cls.setMethod("fluidSwitcherGestureTransaction:didEndGesture:",
                  implementationOf(&F::fluidSwitcherGestureTransactionDidEndGesture));
    cls.setMethod("gestureManager:didEndGestureTransaction:",
                  implementationOf(&F::gestureManagerDidEndGestureTransaction));
}

// The apps' register and their icons.
void registerApplicationClasses(runtime::ClassTable& table) {
    // Both classes derive from NSObject like the rest. Only the register gets sharedInstance;
    // icons are made per app through initWithApplication:.
    if (auto* cls = table.defineNew(ApplicationController::kClassName, "NSObject",
                                    runtime::factoryOf<ApplicationController>())) {
        addSharedInstance(*cls, &ApplicationController::sharedInstance);
        cls->setMethod("applicationWithBundleIdentifier:",
                       implementationOf(&ApplicationController::applicationWithBundleIdentifier));
    }
    if (auto* cls = table.defineNew(ApplicationIcon::kClassName, "NSObject",
                                    runtime::factoryOf<ApplicationIcon>())) {
        cls->setMethod("initWithApplication:",
                       implementationOf(&ApplicationIcon::initWithApplication));
        cls->setMethod("generateIconImage:", implementationOf(&ApplicationIcon::generateIconImage));
    }
}

}  // namespace

void registerClasses() {
    // Every class below goes into this one table, taken once from the current process.
    runtime::ClassTable& table = runtime::ClassTable::current();
    // SpringBoard inherits UIApplication's methods, so UIKit's classes come first.
    uikit::registerClasses(table);
    // Only a newly defined SpringBoard gets its methods; one already in the table keeps the
    // methods it has, hooked or not.
    if (auto* cls = table.defineNew(SpringBoard::kClassName, "UIApplication",
                                    runtime::factoryOf<SpringBoard>()))
        addSpringBoardMethods(*cls);
    // This is set even when defineNew returned no class because SpringBoard already existed, so an
    // earlier definition still becomes the principal class.
    uikit::Application::setPrincipalClassName(SpringBoard::kClassName);
    if (auto* cls = table.defineNew(InstalledApplication::kClassName, "NSObject",
                                    runtime::factoryOf<InstalledApplication>()))
        addInstalledApplicationMethods(*cls);
    if (auto* cls = table.defineNew(MainSwitcherViewController::kClassName, "NSObject",
                                    runtime::factoryOf<MainSwitcherViewController>()))
        addSwitcherMethods(*cls);
    if (auto* cls = table.defineNew(AppSwitcherModel::kClassName, "NSObject",
                                    runtime::factoryOf<AppSwitcherModel>()))
        addSwitcherModelMethods(*cls);
    if (auto* cls =
            table.defineNew(AppLayout::kClassName, "NSObject", runtime::factoryOf<AppLayout>()))
        addLayoutMethods(*cls);
    if (auto* cls =
            table.defineNew(DisplayItem::kClassName, "NSObject", runtime::factoryOf<DisplayItem>()))
        addDisplayItemMethods(*cls);
    if (auto* cls = table.defineNew(BiometricResource::kClassName, "NSObject",
                                    runtime::factoryOf<BiometricResource>()))
        addBiometricResourceMethods(*cls);
    if (auto* cls = table.defineNew(BiometricOperationAssertion::kClassName, "NSObject",
                                    runtime::factoryOf<BiometricOperationAssertion>()))
        addAssertionMethods(*cls);
    if (auto* cls = table.defineNew(HomeHardwareButton::kClassName, "NSObject",
                                    runtime::factoryOf<HomeHardwareButton>()))
        addHomeButtonMethods(*cls);
    if (auto* cls = table.defineNew(ControlCenterController::kClassName, "NSObject",
                                    runtime::factoryOf<ControlCenterController>()))
        addControlCenterMethods(*cls);
    if (auto* cls = table.defineNew(FluidSwitcherViewController::kClassName, "NSObject",
                                    runtime::factoryOf<FluidSwitcherViewController>()))
        addFluidSwitcherMethods(*cls);
    // SwitcherGesture is defined with its factory but with no methods of its own added here, so it
    // can be allocated by name.
    table.defineNew(SwitcherGesture::kClassName, "NSObject", runtime::factoryOf<SwitcherGesture>());
    // The register of apps and the icon class are defined last, after every other home screen
    // class.
    registerApplicationClasses(table);
}

}  // namespace springboard
