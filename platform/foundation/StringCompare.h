#pragma once

#include <string_view>

namespace foundation {

// -[NSString localizedCaseInsensitiveCompare:] in the device's English
// locale: letters compare without regard to case; negative, 0 or positive as
// `a` sorts before, with or after `b`.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

}  // namespace foundation
