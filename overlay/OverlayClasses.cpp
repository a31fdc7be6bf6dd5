#include "overlay/OverlayClasses.h"

#include "overlay/IndicatorView.h"
#include "overlay/QLEBackExtension.h"
#include "overlay/QLEHomeExtension.h"
#include "overlay/QLEKillAppExtension.h"
#include "overlay/QLELastAppExtension.h"
#include "overlay/QLELockExtension.h"
#include "overlay/QLEScreenShotExtension.h"
#include "overlay/QLESearchExtension.h"
#include "overlay/QLESettingsLockExtension.h"
#include "overlay/QLESwitcherExtension.h"
#include "overlay/QLEToggleTouchExtension.h"
#include "overlay/QLEWeatherExtension.h"
#include "overlay/QLEWindow.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

namespace {

template <typename Module>
runtime::Class& defineModule(const char* className) {
    return runtime::ClassTable::current().define(className, "IndicatorView",
                                                 runtime::factoryOf<Module>());
}

// A module that the settings list offers also describes itself.
template <typename Module>
void defineOfferedModule(const char* className) {
    defineModule<Module>(className).setMethod("descriptionText",
                                              runtime::implementationOf(&Module::descriptionText));
}

}  // namespace

void registerOverlayClasses(ModuleSet set) {
    QLEWindow::registerClass();
    IndicatorView::registerClass();
    defineOfferedModule<QLEBackExtension>("QLEBackExtension");
    defineOfferedModule<QLESwitcherExtension>("QLESwitcherExtension");
    defineOfferedModule<QLEHomeExtension>("QLEHomeExtension");
    defineOfferedModule<QLEScreenShotExtension>("QLEScreenShotExtension");
    defineOfferedModule<QLELockExtension>("QLELockExtension");
    defineOfferedModule<QLESearchExtension>("QLESearchExtension");
    defineOfferedModule<QLEKillAppExtension>("QLEKillAppExtension");
    defineModule<QLESettingsLockExtension>("QLESettingsLockExtension");
    defineModule<QLEWeatherExtension>("QLEWeatherExtension");
    if (set == ModuleSet::library) {
        defineOfferedModule<QLEToggleTouchExtension>("QLEToggleTouchExtension");
        defineOfferedModule<QLELastAppExtension>("QLELastAppExtension");
    }
}

}  // namespace quillet
