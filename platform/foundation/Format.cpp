/*
 * Formats printf-style patterns over Value arguments. Literal text is copied; for each conversion,
 * the code reads flags, width, precision and length modifiers, which it skips, then renders the
 * next argument and pads it. Arguments that run out read as an empty Value. Unknown conversions
 * and an unfinished one at the end are copied as written.
 */
#include "platform/foundation/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace foundation {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Capped at 4096, so a width such as %99999999999d cannot overflow int or ask for a huge padding;
// "12.3" reads 12 and stops at the dot.
int readCount(std::string_view pattern, size_t& index) {
    int count = 0;
    while (index < pattern.size() && isDigit(pattern[index])) {
        count = std::min(count * 10 + (pattern[index] - '0'), 4096);
        ++index;
    }
    return count;
}

// to_chars writes lowercase hex digits; 32 bytes hold the 16 digits of any 64-bit number.
std::string hexText(std::uint64_t number, bool upperCase) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), number, 16);
    std::string text(buffer, end);
    if (upperCase) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// A large magnitude or precision that does not fit the buffer makes to_chars fail, and the value's
// description is used instead.
std::string fixedText(double real, int precision) {
    char buffer[512];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), real, std::chars_format::fixed, precision);
    if (error != std::errc())
        return Value(real).description();
    return std::string(buffer, end);
}

void pad(std::string& text, size_t width, bool leftAlign, bool zeroPad) {
    if (text.size() >= width)
        return;
    const size_t missing = width - text.size();
    if (leftAlign) {
        text.append(missing, ' ');
    } else if (zeroPad) {
        // Zeros go after a leading minus: "-5" padded to width 4 becomes "-005".
        const size_t signLength = !text.empty() && text.front() == '-' ? 1 : 0;
        text.insert(signLength, missing, '0');
    } else {
        text.insert(0, missing, ' ');
    }
}

}  // namespace

std::string format(std::string_view pattern, std::initializer_list<Value> arguments) {
    // Static, so takeArgument can answer a reference once the arguments have run out.
    static const Value none;
    std::string out;
    auto nextArgument = arguments.begin();
    auto takeArgument = [&]() -> const Value& {
        return nextArgument == arguments.end() ? none : *nextArgument++;
    };

    size_t index = 0;
    while (index < pattern.size()) {
        const size_t start = index;
        if (pattern[index] != '%') {
            const size_t next = pattern.find('%', index);
            const size_t end = next == std::string_view::npos ? pattern.size() : next;
            out += pattern.substr(start, end - start);
            index = end;
            continue;
        }
        ++index;
        bool leftAlign = false;
        bool zeroPad = false;
        // Flags may come in any order and repeat.
        while (index < pattern.size() && (pattern[index] == '-' || pattern[index] == '0')) {
            leftAlign = leftAlign || pattern[index] == '-';
            zeroPad = zeroPad || pattern[index] == '0';
            ++index;
        }
        const int width = readCount(pattern, index);
        // Six digits, as in printf, unless a precision is given; "%.f" reads a precision of 0.
        int precision = 6;
        if (index < pattern.size() && pattern[index] == '.') {
            ++index;
            precision = readCount(pattern, index);
        }
        // Length modifiers are skipped; the value always comes from the Value's own integer or
        // double accessor.
        while (index < pattern.size() &&
               std::string_view("hlqjzt").find(pattern[index]) != std::string_view::npos) {
            ++index;
        }
        // A pattern that ends inside a conversion, such as "%5", is copied from its percent sign
        // on.
        if (index == pattern.size()) {
            out += pattern.substr(start);
            break;
        }

        const char conversion = pattern[index++];
        std::string text;
        bool numeric = true;
        switch (conversion) {
            case '%':
                out += '%';
                // continue skips the padding, so "%5%" prints a single "%".
                continue;
            case '@':
            case 's': {
                const Value& argument = takeArgument();
                const std::string* string = argument.asString();
                // A non-string argument shows its description.
                text = string ? *string : argument.description();
                numeric = false;
                break;
            }
            case 'd':
            case 'i':
                text = std::to_string(takeArgument().integerValue());
                break;
            case 'u':
                // A negative integer wraps around, so -1 prints as 18446744073709551615.
                text = std::to_string(static_cast<std::uint64_t>(takeArgument().integerValue()));
                break;
            case 'x':
            case 'X':
                text = hexText(static_cast<std::uint64_t>(takeArgument().integerValue()),
                               conversion == 'X');
                break;
            case 'f':
            case 'F':
                text = fixedText(takeArgument().doubleValue(), precision);
                break;
            default:
                // An unknown conversion is copied with its flags and width, and takes no argument.
                out += pattern.substr(start, index - start);
                continue;
        }
        // Zero padding applies only to numbers; strings are padded with spaces.
        pad(text, static_cast<size_t>(width), leftAlign, zeroPad && numeric);
        out += text;
    }
    return out;
}

}  // namespace foundation
