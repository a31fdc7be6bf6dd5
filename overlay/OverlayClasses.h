#pragma once

namespace quillet {

// Defines the overlay's classes (the window, the module base class, the
// module classes and the Favorites settings page) in the current process. The settings bundle's
// build has every module class but Toggle Touch and Last App.
enum class ModuleSet { library, settingsBundle };

void registerOverlayClasses(ModuleSet set);

}  // namespace quillet
