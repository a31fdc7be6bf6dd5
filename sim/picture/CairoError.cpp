/*
 * Wraps a cairo status in a std::error_code whose category is named "cairo" and whose message is
 * cairo's own text.
 */
#include "sim/picture/CairoError.h"

#include <string>

namespace sim {

namespace {

class CairoErrorCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "cairo"; }
    std::string message(int status) const override {
        return cairo_status_to_string(static_cast<cairo_status_t>(status));
    }
};

}  // namespace

std::error_code cairoError(cairo_status_t status) {
    // One shared category object for every code, since error codes compare their categories by
    // identity.
    static const CairoErrorCategory category;
    return {static_cast<int>(status), category};
}

}  // namespace sim
