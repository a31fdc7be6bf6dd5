#pragma once

#include "platform/substrate/Image.h"

namespace quillet {

// The settings bundle's image "/Library/PreferenceBundles/
// QuilletPreferences.bundle/QuilletPreferences": the bundle's own build of
// the overlay's classes (without Toggle Touch and Last App) and its pages.
substrate::Image preferencesBundleImage();

}  // namespace quillet
