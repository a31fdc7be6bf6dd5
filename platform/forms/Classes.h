#pragma once

#include "platform/runtime/ClassTable.h"

namespace forms {

// Defines FormViewController under UIViewController in `table`; the view
// controller classes must be defined first (uikit::registerClasses).
void registerClasses(runtime::ClassTable& table);

}  // namespace forms
