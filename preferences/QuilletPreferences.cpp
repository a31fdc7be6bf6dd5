/*
 * Describes the settings bundle's image by name and path. Its load step registers the overlay
 * classes for the settings bundle's module set first, then the root page, the slider cell, the
 * module page and the module settings page.
 */
#include "preferences/QuilletPreferences.h"

#include "overlay/OverlayClasses.h"
#include "preferences/ModuleManager.h"
#include "preferences/ModuleSettingsController.h"
#include "preferences/QLESliderCell.h"
#include "preferences/QuilletPreferencesController.h"

namespace quillet {

substrate::Image preferencesBundleImage() {
    return substrate::Image{
        "QuilletPreferences",
        "/Library/PreferenceBundles/QuilletPreferences.bundle/QuilletPreferences",
        [] {
            registerOverlayClasses(ModuleSet::settingsBundle);
            QuilletPreferencesController::registerClass();
            QLESliderCell::registerClass();
            ModuleManager::registerClass();
            ModuleSettingsController::registerClass();
        },
        nullptr,
    };
}

}  // namespace quillet
