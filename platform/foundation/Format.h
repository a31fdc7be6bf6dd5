#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

// Builds text as -[NSString stringWithFormat:] does, for the directives the
// system uses: %@ (the argument's description), %d %i %u %x with any length
// modifier (l, ll, q, z, h), %f with an optional precision (%.2f), %s and %%.
// A width with "-" or "0" flags pads. Arguments are Values, so text, numbers
// and collections all pass as they are; integers and reals are read leniently
// from whatever argument is given. A missing argument prints "(null)" for %@
// and %s and 0 for numbers; an unknown directive is copied unchanged.
std::string format(std::string_view pattern, std::initializer_list<Value> arguments = {});

}  // namespace foundation
