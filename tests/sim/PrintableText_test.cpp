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
    };
    for (const auto& [text, printable] : cases)
        EXPECT_EQ(printableText(text), printable) << printable;
}

}  // namespace
}  // namespace sim
