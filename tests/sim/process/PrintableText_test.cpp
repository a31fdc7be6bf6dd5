#include "sim/process/PrintableText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
        // Bytes that never start a character, though shaped like a lead byte.
        {"A\xf8\x80\x80"
         "B",
         "A\\xf8\\x80\\x80B"},
        {"\xf5\x80\x80\x80\xfe\xff", "\\xf5\\x80\\x80\\x80\\xfe\\xff"},
        {"\xe2\x9c"
         "A\xe2\x9c",
         "\\xe2\\x9cA\\xe2\\x9c"},
        // The C1 controls and the marks that reorder or break a line, at
        // either end of their ranges; their neighbours are kept.
        {"a\xc2\x80z\xc2\x9f\xc2\xa0", "a\\u{0080}z\\u{009F}\xc2\xa0"},
        {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\x90", "\\u{061C}\\u{200E}\\u{200F}\xe2\x80\x90"},
        {"\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf",
         "\xe2\x80\xa7\\u{2028}\\u{2029}\\u{202A}\\u{202E}\xe2\x80\xaf"},
        {"\xe2\x81\x9f\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xb0",
         "\xe2\x81\x9f\\u{2066}\\u{2069}\xe2\x81\xb0"},
    };
    for (const auto& [text, printable] : cases) {
        EXPECT_EQ(printableText(text), printable) << printable;
        // What is printed once prints the same again.
        EXPECT_EQ(printableText(printable), printable) << printable;
    }
}

// `codePoint` in UTF-8.
std::string utf8(char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    const auto continuation = [&](int shift) { return byte(0x80 | (codePoint >> shift & 0x3f)); };
    if (codePoint < 0x800)
        return {byte(0xc0 | codePoint >> 6), continuation(0)};
    if (codePoint < 0x10000)
        return {byte(0xe0 | codePoint >> 12), continuation(6), continuation(0)};
    return {byte(0xf0 | codePoint >> 18), continuation(12), continuation(6), continuation(0)};
}

TEST(PrintableTextTest, InvisibleCharactersBecomeCodePointEscapesAndTheirNeighboursAreKept) {
    // Format characters, line and paragraph separators and the code points
    // meant to be ignored where not understood, at the ends of their runs.
    const char32_t invisible[] = {
        0x00AD,  0x034F,  0x0600,  0x0605,  0x06DD,  0x070F,  0x0890,  0x08E2,  0x115F,
        0x1160,  0x17B4,  0x17B5,  0x180B,  0x180E,  0x180F,  0x200B,  0x200C,  0x200D,
        0x2060,  0x2064,  0x2065,  0x206A,  0x206F,  0x3164,  0xFE00,  0xFE0F,  0xFEFF,
        0xFFA0,  0xFFF0,  0xFFF9,  0xFFFB,  0x110BD, 0x110CD, 0x13430, 0x1343F, 0x1BCA0,
        0x1BCA3, 0x1D173, 0x1D17A, 0xE0000, 0xE0001, 0xE007F, 0xE0100, 0xE0FFF,
    };
    for (const char32_t codePoint : invisible) {
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
        EXPECT_EQ(printableText("a" + utf8(codePoint) + "z"), "a" + std::string(escape) + "z")
            << escape;
    }
    const char32_t shown[] = {
        0x00A0, 0x00AC,  0x00AE,  0x034E,  0x0350,  0x05FF,   0x0606, 0x115E, 0x1161,
        0x17B3, 0x17B6,  0x180A,  0x1810,  0x200A,  0x2010,   0x205F, 0x2070, 0x3163,
        0x3165, 0xFDFF,  0xFE10,  0xFEFE,  0xFF00,  0xFF9F,   0xFFA1, 0xFFEF, 0xFFFC,
        0xFFFD, 0x1D172, 0x1D17B, 0xDFFFF, 0xE1000, 0x10FFFF,
    };
    for (const char32_t codePoint : shown)
        EXPECT_EQ(printableText(utf8(codePoint)), utf8(codePoint))
            << std::hex << static_cast<unsigned>(codePoint);
}

}  // namespace
}  // namespace sim
