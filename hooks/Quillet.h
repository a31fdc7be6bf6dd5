#pragma once

#include "platform/substrate/Image.h"

namespace quillet {

// The library image "/Library/MobileSubstrate/DynamicLibraries/Quillet.dylib":
// the overlay's classes with the library's module set, and the constructor
// that installs the hooks in every process that loads it.
substrate::Image libraryImage();

// The settings reload, run on every settings-changed notification.
void reloadPreferences();

}  // namespace quillet
