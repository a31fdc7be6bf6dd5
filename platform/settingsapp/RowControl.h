#pragma once

#include "platform/foundation/Value.h"

namespace settingsapp {

// A settings row's control as a person finds it on the page: the values it
// can show and what it shows now.
struct RowControl {
    enum class Kind {
        slider,   // a number within the slider's range
        toggle,   // a switch: on or off
        choices,  // one of a list row's values
        none,     // no control: the row stores what it is given
    };

    Kind kind = Kind::none;
    // A slider's range.
    float minimum = 0;
    float maximum = 0;
    // A list row's values.
    foundation::Array choices;
    // A switch's state.
    bool isOn = false;

    // Whether a person can give the row this value with its control: a
    // number the slider reaches, a boolean for a switch, a value of the list.
    bool canShow(const foundation::Value& value) const;
    // Whether giving it leaves the control as it is, so that nothing is
    // written: a switch already in that state. A slider let go or a choice
    // tapped writes again.
    bool alreadyShows(const foundation::Value& value) const;
};

}  // namespace settingsapp
