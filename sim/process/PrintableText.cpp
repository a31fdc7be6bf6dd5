#include "sim/process/PrintableText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace sim {

namespace {

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes
// there are none (a byte that starts no character, a cut or over-long
// sequence, a surrogate, a code point past U+10FFFF).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(text[index]); };
    const std::uint8_t lead = byte(at);
    const std::size_t length = lead >= 0xf0 && lead <= 0xf4   ? 4
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xc2 && lead <= 0xdf ? 2
                                                              : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t index = at + 1; index < at + length; ++index) {
        if ((byte(index) & 0xc0) != 0x80)
            return 0;
    }
    // Over-long forms and the surrogates are not characters.
    const std::uint8_t second = byte(at + 1);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

char32_t codePointOf(std::string_view character) {
    const auto byte = [&](std::size_t index) {
        return static_cast<std::uint8_t>(character[index]);
    };
    constexpr std::uint8_t kLeadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t codePoint = byte(0) & kLeadBits[character.size()];
    for (std::size_t index = 1; index < character.size(); ++index)
        codePoint = codePoint << 6 | (byte(index) & 0x3f);
    return codePoint;
}

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Characters that a terminal does not show as themselves, so that a line
// could read other than it is: the C1 controls, which some terminals obey;
// the format characters (general category Cf) and the line and paragraph
// separators, among them the marks that reorder or break the text around
// them; and the code points meant to be ignored where not understood
// (Default_Ignorable_Code_Point), which show nothing. Taken from Unicode
// 15.0's UnicodeData.txt and DerivedCoreProperties.txt, adjacent ranges
// joined; sorted, for a binary search.
constexpr CodePointRange kInvisibleCharacters[] = {
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isInvisible(char32_t codePoint) {
    const auto* after = std::upper_bound(
        std::begin(kInvisibleCharacters), std::end(kInvisibleCharacters), codePoint,
        [](char32_t wanted, const CodePointRange& range) { return wanted < range.first; });
    return after != std::begin(kInvisibleCharacters) && codePoint <= std::prev(after)->last;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            printable += text[at++];
            continue;
        }
        char escape[16];
        if (const std::size_t length = byte >= 0x80 ? characterLength(text, at) : 0) {
            const std::string_view character = text.substr(at, length);
            at += length;
            const char32_t codePoint = codePointOf(character);
            if (!isInvisible(codePoint)) {
                printable.append(character);
                continue;
            }
            std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
            printable += escape;
            continue;
        }
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        printable += escape;
        ++at;
    }
    return printable;
}

std::string messageLine(std::string_view message) {
    return "quillet-sim: " + printableText(message) + "\n";
}

}  // namespace sim
