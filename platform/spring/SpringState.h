#pragma once

#include "platform/spring/Vector2.h"

namespace spring {

// A spring's state per component: the position relative to its target (its
// rest point) and the velocity, in property units and units per second.
struct SpringState {
    Vector2 position;
    Vector2 velocity;
};

}  // namespace spring
