#pragma once

#include <any>

#include "platform/foundation/Value.h"

namespace settingsapp {

// A message's answer read as a property-list object: a Value as it is, and
// text, numbers, arrays and dictionaries made into one; nothing for anything
// else.
foundation::Value propertyListObject(const std::any& answer);

}  // namespace settingsapp
