#pragma once

#include <array>
#include <string_view>

namespace springboard {

// A letter drawn on a grid of 5 by 7 cells, rows top to bottom, '#' for a
// filled cell.
using IconLetter = std::array<std::string_view, 7>;

// The letter for `character` (capitals for small letters too) or digit;
// nothing for any other character.
const IconLetter* iconLetterFor(char character);

}  // namespace springboard
