#include "sim/PrintableText.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(PrintableTextTest, ControlBytesAndBytesOfNoCharacterBecomeEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1", "wait 1"},
        {"tab\there", "tab\\x09here"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"Caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80", "Caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80"},
        // A stray continuation byte, a cut character, an over-long form, a
        // surrogate and a code point past the last.
        {"\x80", "\\x80"},
        {"\xc3", "\\xc3"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf0\x80\x80\xaf", "\\xf0\\x80\\x80\\xaf"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        // The C1 controls and the marks that reorder or break a line, at
        // either end of their ranges; their neighbours are kept.
        {"a\xc2\x80z\xc2\x9f\xc2\xa0", "a\\u{0080}z\\u{009F}\xc2\xa0"},
        {"\xd8\x9c\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\x90",
         "\\u{061C}\xe2\x80\x8d\\u{200E}\\u{200F}\xe2\x80\x90"},
        {"\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf",
         "\xe2\x80\xa7\\u{2028}\\u{2029}\\u{202A}\\u{202E}\xe2\x80\xaf"},
        {"\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa",
         "\xe2\x81\xa5\\u{2066}\\u{2069}\xe2\x81\xaa"},
    };
    for (const auto& [text, printable] : cases) {
        EXPECT_EQ(printableText(text), printable) << printable;
        // What is printed once prints the same again.
        EXPECT_EQ(printableText(printable), printable) << printable;
    }
}

}  // namespace
}  // namespace sim
