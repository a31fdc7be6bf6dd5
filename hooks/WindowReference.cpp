/*
 * Finds a setting in the referenced window's dictionary. It returns one static empty value, valid
 * after return, whenever anything is missing.
 */
#include "hooks/WindowReference.h"

namespace quillet {

const foundation::Value& WindowReference::setting(std::string_view key) const {
    static const foundation::Value absent;
    if (!window_ || !window_->settings())
        return absent;
    const foundation::Dictionary& settings = *window_->settings();
    auto found = settings.find(key);
    return found == settings.end() ? absent : found->second;
}

}  // namespace quillet
