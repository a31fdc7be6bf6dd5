#pragma once

#include <cairo.h>

#include <system_error>

namespace sim {

// A cairo status as an error code, whose message is cairo's own text for it.
std::error_code cairoError(cairo_status_t status);

}  // namespace sim
