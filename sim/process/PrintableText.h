#pragma once

#include <string>
#include <string_view>

namespace sim {

// `text` as it may go to a terminal: control bytes and bytes that are no
// part of a valid UTF-8 character become \xNN escapes; the characters that
// show nothing or act on the text around them (the C1 controls, format
// characters such as U+200B, U+200E, U+202E and U+FEFF, the line and
// paragraph separators, the default-ignorable code points) become \u{NNNN}
// escapes; everything else, letters of any script included, is kept.
// Everything quillet-sim prints goes through it.
std::string printableText(std::string_view text);

// A message of quillet-sim's own, as it goes out: "quillet-sim: MESSAGE\n",
// the message printable.
std::string messageLine(std::string_view message);

}  // namespace sim
