/*
 * Defines the overlay's classes in the current process by name. The window and the module base
 * class come first, then each module as a subclass of "IndicatorView" made by its own C++ factory.
 * Modules the settings list offers also get a "descriptionText" method. Favorites also gets a
 * class method that hands out its settings page, and that page's class is defined next to it.
 * Toggle Touch and Last App are defined only in the library's set.
 */
#include "overlay/OverlayClasses.h"

#include "overlay/IndicatorView.h"
#include "overlay/QLEBackExtension.h"
#include "overlay/QLECancelExtension.h"
#include "overlay/QLEConfirmExtension.h"
#include "overlay/QLEFavoritesExtension.h"
#include "overlay/QLEFavoritesExtensionSettingsController.h"
#include "overlay/QLEHomeExtension.h"
#include "overlay/QLEKillAppExtension.h"
#include "overlay/QLELastAppExtension.h"
#include "overlay/QLELockExtension.h"
#include "overlay/QLEQuickSwitchAppExtension.h"
#include "overlay/QLEQuickSwitchExtension.h"
#include "overlay/QLERespringExtension.h"
#include "overlay/QLEScreenShotExtension.h"
#include "overlay/QLESearchExtension.h"
#include "overlay/QLESettingsExtension.h"
#include "overlay/QLESettingsLockExtension.h"
#include "overlay/QLESwitcherExtension.h"
#include "overlay/QLEToggleTouchExtension.h"
#include "overlay/QLEWeatherExtension.h"
#include "overlay/QLEWindow.h"
#include "platform/forms/FormViewController.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

namespace {

// Registers Module under className with "IndicatorView" as its superclass. The returned class lets
// callers attach further methods.
template <typename Module>
runtime::Class& defineModule(const char* className) {
    return runtime::ClassTable::current().define(className, "IndicatorView",
                                                 runtime::factoryOf<Module>());
}

// A module that the settings list offers (and the Settings module) also
// describes itself.
template <typename Module>
runtime::Class& defineOfferedModule(const char* className) {
    runtime::Class& cls = defineModule<Module>(className);
    // descriptionText is not virtual in the modules, so it is bound to each Module's own function
    // to make every class answer with its own text.
    cls.setMethod("descriptionText", runtime::implementationOf(&Module::descriptionText));
    return cls;
}

// The modules that open a row of sub-actions, and those sub-actions.
void defineSubActionModules() {
    defineOfferedModule<QLEQuickSwitchExtension>("QLEQuickSwitchExtension");
    // Favorites gets its own settingsViewController class method, which returns a new Favorites
    // page wrapped as a runtime object.
    defineOfferedModule<QLEFavoritesExtension>("QLEFavoritesExtension")
        .setClassMethod("settingsViewController",
                        [](runtime::Class&, runtime::Arguments&) -> std::any {
                            return runtime::Id(QLEFavoritesExtension::settingsViewController());
                        });
    // The page's class is defined here because QLEFavoritesExtension::settingsViewController
    // creates the page by this class name.
    QLEFavoritesExtensionSettingsController::registerClass();
    defineOfferedModule<QLERespringExtension>("QLERespringExtension");
    defineOfferedModule<QLESettingsExtension>("QLESettingsExtension");
    // These sub-action classes get no descriptionText, since the settings list never offers them.
    defineModule<QLEQuickSwitchAppExtension>("QLEQuickSwitchAppExtension");
    defineModule<QLEConfirmExtension>("QLEConfirmExtension");
    defineModule<QLECancelExtension>("QLECancelExtension");
}

}  // namespace

void registerOverlayClasses(ModuleSet set) {
    QLEWindow::registerClass();
    // The base class is defined before any module, because each module names it as its superclass.
    IndicatorView::registerClass();
    defineOfferedModule<QLEBackExtension>("QLEBackExtension");
    defineOfferedModule<QLESwitcherExtension>("QLESwitcherExtension");
    defineOfferedModule<QLEHomeExtension>("QLEHomeExtension");
    defineOfferedModule<QLEScreenShotExtension>("QLEScreenShotExtension");
    defineOfferedModule<QLELockExtension>("QLELockExtension");
    defineOfferedModule<QLESearchExtension>("QLESearchExtension");
    defineOfferedModule<QLEKillAppExtension>("QLEKillAppExtension");
    // Settings Lock and Weather are defined but not offered, so they have no description.
    defineModule<QLESettingsLockExtension>("QLESettingsLockExtension");
    defineModule<QLEWeatherExtension>("QLEWeatherExtension");
    defineSubActionModules();
    // With ModuleSet::settingsBundle the two library-only modules stay undefined.
    if (set == ModuleSet::library) {
        defineOfferedModule<QLEToggleTouchExtension>("QLEToggleTouchExtension");
        defineOfferedModule<QLELastAppExtension>("QLELastAppExtension");
    }
}

}  // namespace quillet
