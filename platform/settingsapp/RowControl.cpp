/*
 * Checks a value against a row's control as it is seen on the page.
 */
#include "platform/settingsapp/RowControl.h"

#include <algorithm>

namespace settingsapp {

bool RowControl::canShow(const foundation::Value& value) const {
    switch (kind) {
        case Kind::slider: {
            const float number = value.floatValue();
            // The range is inclusive: with 0 to 10, 10 passes and 10.5 fails. A value that is not
            // a number fails whatever its text.
            return (value.isInteger() || value.isReal()) && number >= minimum && number <= maximum;
        }
        case Kind::toggle:
            return value.asBoolean() != nullptr;
        case Kind::choices:
            return std::ranges::any_of(choices, [&value](const foundation::Value& choice) {
                return choice.description() == value.description();
            });
        case Kind::none:
            break;
    }
    // A row without a control accepts any value.
    return true;
}

bool RowControl::alreadyShows(const foundation::Value& value) const {
    const bool* on = value.asBoolean();
    return kind == Kind::toggle && on && *on == isOn;
}

}  // namespace settingsapp
