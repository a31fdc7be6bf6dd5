#include "sim/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace sim {

namespace {

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes
// there are none (a stray continuation byte, a cut or over-long sequence).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(text[index]); };
    const std::uint8_t lead = byte(at);
    const std::size_t length = lead >= 0xf0 && lead <= 0xf4   ? 4
                               : lead >= 0xe0                 ? 3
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

// Characters that a terminal does not show as themselves: the C1 controls,
// which some terminals obey, and the marks that reorder or break the text
// around them, so that a line could read other than it is.
bool isInvisibleControl(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9f) || codePoint == 0x061c || codePoint == 0x200e ||
           codePoint == 0x200f || (codePoint >= 0x2028 && codePoint <= 0x202e) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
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
            if (!isInvisibleControl(codePoint)) {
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
