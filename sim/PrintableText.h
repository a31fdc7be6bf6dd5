#pragma once

#include <string>
#include <string_view>

namespace sim {

// `text` as it may go to a terminal: control bytes and bytes that are no
// part of a UTF-8 character become \xNN escapes; everything else, letters
// of any script included, is kept.
std::string printableText(std::string_view text);

}  // namespace sim
