#pragma once

#include "overlay/IndicatorView.h"

namespace quillet {

// A module class with nothing of its own, that no name reaches.
class QLEWeatherExtension : public IndicatorView {};

}  // namespace quillet
