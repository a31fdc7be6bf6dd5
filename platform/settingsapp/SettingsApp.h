#pragma once

#include <memory>

#include "platform/substrate/Loader.h"

namespace uikit {
class NavigationController;
}

namespace settingsapp {

// The Settings app's own start and its screen: a window whose navigation
// controller starts at the list of settings, one link row per preference-
// loader entry.
class SettingsApp {
  public:
    static constexpr const char* kRootTitle = "Settings";

    // Call in the Settings app's process after its application object is
    // made; `imageLoader` loads the settings bundles' executables.
    static void finishLaunching(substrate::Loader imageLoader);

    // The current process's navigation stack; nothing before finishLaunching.
    static std::shared_ptr<uikit::NavigationController> navigationController();
};

}  // namespace settingsapp
