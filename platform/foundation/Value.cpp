/*
 * Gives Value its lenient conversions, key lookup and description text. Numbers and booleans can
 * be read from any kind. Strings are parsed from their leading text after skipping whitespace,
 * reals are truncated toward zero when an integer is asked for, and results that overflow saturate
 * instead of failing; kinds with no number in them give 0 or false. description() prints scalars
 * directly. It renders arrays and dictionaries recursively through appendNested as indented
 * old-style property list text, quoting any string that holds characters outside a plain set.
 * Missing keys, and lookups on values that are not dictionaries, return one shared none.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace foundation {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipLeadingSpace(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    return text.substr(start);
}

// The longest prefix that is a decimal number: an optional sign, digits with
// an optional point (at least one digit in all), then an optional exponent.
std::string_view decimalPrefix(std::string_view text) {
    // Expects text already stripped of leading space. For example, "12.5e3x" gives "12.5e3", "-.5"
    // gives "-.5" and "5." gives "5.", while "." and "e5" give an empty prefix, which the caller
    // reads as 0.
    size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    size_t digits = 0;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
        ++digits;
    }
    if (end < text.size() && text[end] == '.') {
        size_t fractionEnd = end + 1;
        while (fractionEnd < text.size() && isDigit(text[fractionEnd])) {
            ++fractionEnd;
            ++digits;
        }
        // The point counts only when a digit stands on at least one side of it.
        if (digits > 0)
            end = fractionEnd;
    }
    if (digits == 0)
        return {};
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponentEnd = end + 1;
        if (exponentEnd < text.size() && (text[exponentEnd] == '+' || text[exponentEnd] == '-'))
            ++exponentEnd;
        const size_t exponentDigits = exponentEnd;
        while (exponentEnd < text.size() && isDigit(text[exponentEnd]))
            ++exponentEnd;
        // An exponent with no digits is left out, so "3e+" yields "3".
        if (exponentEnd > exponentDigits)
            end = exponentEnd;
    }
    return text.substr(0, end);
}

// For a decimal number that does not fit the target type: whether it is too
// large (rather than too close to zero). Compares the power of ten of its first
// significant digit, moved by the exponent, with zero.
bool isBeyondOne(std::string_view number) {
    // Example: "0.00012e5" counts order -3 for the three zeros after the point, plus exponent 5,
    // giving 2, so the number is too large; "123e-400" gives 3 - 400, so it is too close to zero.
    std::int64_t order = 0;
    bool significant = false;
    bool afterPoint = false;
    size_t index = 0;
    for (; index < number.size() && number[index] != 'e' && number[index] != 'E'; ++index) {
        const char c = number[index];
        if (c == '.') {
            afterPoint = true;
        } else if (!isDigit(c)) {
            continue;
        } else if (!significant && c == '0') {
            if (afterPoint)
                --order;
        } else {
            significant = true;
            if (!afterPoint)
                ++order;
        }
    }
    std::int64_t exponent = 0;
    bool negativeExponent = false;
    // The increment steps over the 'e'; with no exponent the loop does not run.
    for (++index; index < number.size(); ++index) {
        if (number[index] == '-')
            negativeExponent = true;
        else if (isDigit(number[index]))
            exponent = std::min<std::int64_t>(exponent * 10 + (number[index] - '0'), 1'000'000'000);
    }
    return order + (negativeExponent ? -exponent : exponent) > 0;
}

template <typename Real>
Real readReal(std::string_view text) {
    std::string_view number = decimalPrefix(skipLeadingSpace(text));
    if (number.empty())
        return 0;
    const bool negative = number.front() == '-';
    if (number.front() == '+')
        number.remove_prefix(1);
    Real result = 0;
    // from_chars rejects a leading '+', hence its removal above, and leaves result untouched on a
    // range error, so the sign is applied by hand: "-1e999" gives negative infinity and "1e-999"
    // gives 0.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error == std::errc::result_out_of_range) {
        result = isBeyondOne(number) ? std::numeric_limits<Real>::infinity() : Real(0);
        return negative ? -result : result;
    }
    return result;
}

// Unlike readReal, this reads only an optional sign and decimal digits, stopping at the first
// other character: "  42abc" gives 42, "12.7" gives 12, "1e3" gives 1, and text with no digits
// gives 0.
std::int64_t readInteger(std::string_view text) {
    text = skipLeadingSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A '+' followed by '-' would otherwise let from_chars read a negative number, so "+-5"
        // gives 0.
        if (!text.empty() && text.front() == '-')
            return 0;
    }
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Overflow saturates by sign; a range error means digits were found, so the text is not
        // empty here.
        return text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                   : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? result : 0;
}

// Skips one sign and any leading zeros, then lets the first remaining character decide: "0001",
// "yes" and "+True" give true, while "-0", "no" and "0.5" give false.
bool readBool(std::string_view text) {
    text = skipLeadingSpace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// A double narrowed to float; out of float's range gives an infinity rather
// than undefined behaviour.
float narrow(double real) {
    if (real > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (real < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(real);
}

// Rounds toward zero, e.g. -2.9 gives -2, and NaN gives 0; -2^63 itself still converts exactly.
std::int64_t truncate(double real) {
    // 2^63 is exact in a double; everything at or past it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(real))
        return 0;
    if (real >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (real < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(real);
}

// std::to_chars without a format prints the shortest text that reads back to the same number, e.g.
// 0.1 rather than 0.10000000000000001; a failure yields an empty string.
template <typename Number>
std::string shortestText(Number number) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// Prints each byte as two lower-case hex digits, e.g. bytes 0x0a and 0xff give "{length = 2, bytes
// = 0x0aff}".
std::string describeData(const Data& data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "{length = " + std::to_string(data.size()) + ", bytes = 0x";
    for (const std::uint8_t byte : data) {
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text + "}";
}

// As "2001-01-01 00:00:00 +0000", in UTC; times beyond years 1-9999 print
// as the nearest end of that range.
std::string describeDate(const Date& date) {
    using namespace std::chrono;
    constexpr double referenceFromUnixEpoch = 978307200;
    const double first = sys_seconds(sys_days(year(1) / January / 1)).time_since_epoch().count();
    const double last =
        sys_seconds(sys_days(year(9999) / December / 31)).time_since_epoch().count();
    // Flooring moves a fraction toward the earlier second, so -0.5 prints as the second before the
    // reference time.
    double unixSeconds = std::floor(date.secondsSinceReferenceDate) + referenceFromUnixEpoch;
    if (std::isnan(unixSeconds))
        unixSeconds = referenceFromUnixEpoch;
    const sys_seconds time{
        seconds(static_cast<std::int64_t>(std::clamp(unixSeconds, first, last)))};
    // floor<days> rather than a plain cast, so times before the Unix epoch fall on the right day
    // with a non-negative time of day.
    const sys_days day = floor<days>(time);
    const year_month_day calendarDay{day};
    const hh_mm_ss timeOfDay{time - day};
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02u %02d:%02d:%02d +0000",
                  static_cast<int>(calendarDay.year()), static_cast<unsigned>(calendarDay.month()),
                  static_cast<unsigned>(calendarDay.day()),
                  static_cast<int>(timeOfDay.hours().count()),
                  static_cast<int>(timeOfDay.minutes().count()),
                  static_cast<int>(timeOfDay.seconds().count()));
    return buffer;
}

bool needsQuotes(std::string_view text) {
    // Empty text, and text with any character outside letters, digits and "_$+/:.-", is quoted: "a
    // b" is quoted, "a.b/c" is not.
    if (text.empty())
        return true;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) ||
                           std::string_view("_$+/:.-").find(c) != std::string_view::npos;
        if (!plain)
            return true;
    }
    return false;
}

void appendText(std::string& out, std::string_view text) {
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // Quotes and backslashes gain a backslash and a newline becomes \n; other control
        // characters are copied as they are.
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    out += '"';
}

void appendIndent(std::string& out, int level) {
    out.append(static_cast<size_t>(level) * 4, ' ');
}

// Appends `value` as an element of a collection whose line starts at `level`.
void appendNested(std::string& out, const Value& value, int level) {
    // Strings are quoted here when needed, while description() of a bare string returns it raw. An
    // array of "a" and 1 at level 0 prints "(", then "    a," and "    1" on their own lines, then
    // ")" back at the parent's indent.
    if (const std::string* text = value.asString()) {
        appendText(out, *text);
    } else if (const Array* array = value.asArray()) {
        out += "(\n";
        for (size_t index = 0; index < array->size(); ++index) {
            appendIndent(out, level + 1);
            appendNested(out, (*array)[index], level + 1);
            out += index + 1 < array->size() ? ",\n" : "\n";
        }
        appendIndent(out, level);
        out += ')';
    } else if (const Dictionary* dictionary = value.asDictionary()) {
        out += "{\n";
        for (const auto& [key, element] : *dictionary) {
            appendIndent(out, level + 1);
            appendText(out, key);
            out += " = ";
            appendNested(out, element, level + 1);
            // Every dictionary entry, the last one included, ends in a semicolon.
            out += ";\n";
        }
        appendIndent(out, level);
        out += '}';
    } else {
        // Other kinds use their own description, so a nested none prints as (null) and a date
        // prints unquoted.
        out += value.description();
    }
}

}  // namespace

const Value& Value::operator[](std::string_view key) const {
    // A function-local static, so the returned reference stays valid for misses and for values
    // that are not dictionaries.
    static const Value none;
    const Dictionary* dictionary = asDictionary();
    if (!dictionary)
        return none;
    const auto found = dictionary->find(key);
    return found == dictionary->end() ? none : found->second;
}

float Value::floatValue() const {
    switch (kind()) {
        case Kind::kReal32:
            return *asReal32();
        case Kind::kReal64:
            return narrow(*asReal64());
        case Kind::kString:
            return readReal<float>(*asString());
        default:
            // Booleans and the remaining kinds go through integerValue, so true gives 1 and data
            // or collections give 0.
            return static_cast<float>(integerValue());
    }
}

double Value::doubleValue() const {
    switch (kind()) {
        case Kind::kReal32:
            return *asReal32();
        case Kind::kReal64:
            return *asReal64();
        case Kind::kString:
            return readReal<double>(*asString());
        default:
            // Integers beyond 2^53 may lose their lowest bits in this conversion.
            return static_cast<double>(integerValue());
    }
}

std::int64_t Value::integerValue() const {
    switch (kind()) {
        case Kind::kBoolean:
            return *asBoolean() ? 1 : 0;
        case Kind::kInteger:
            return *asInteger();
        case Kind::kReal32:
            // The float widens to double first, so the same saturating truncation applies.
            return truncate(*asReal32());
        case Kind::kReal64:
            return truncate(*asReal64());
        case Kind::kString:
            return readInteger(*asString());
        default:
            return 0;
    }
}

bool Value::boolValue() const {
    switch (kind()) {
        case Kind::kBoolean:
            return *asBoolean();
        case Kind::kInteger:
            return *asInteger() != 0;
        case Kind::kReal32:
            return *asReal32() != 0;
        case Kind::kReal64:
            return *asReal64() != 0;
        case Kind::kString:
            return readBool(*asString());
        default:
            // None, data, dates and collections count as false.
            return false;
    }
}

std::string Value::description() const {
    switch (kind()) {
        case Kind::kNone:
            return "(null)";
        case Kind::kBoolean:
            // Booleans print as 1 and 0.
            return *asBoolean() ? "1" : "0";
        case Kind::kInteger:
            return std::to_string(*asInteger());
        case Kind::kReal32:
            return shortestText(*asReal32());
        case Kind::kReal64:
            return shortestText(*asReal64());
        case Kind::kString:
            return *asString();
        case Kind::kData:
            return describeData(*asData());
        case Kind::kDate:
            return describeDate(*asDate());
        case Kind::kArray:
        case Kind::kDictionary:
            // Collections leave the switch and are rendered from level 0 below.
            break;
    }
    std::string text;
    appendNested(text, *this, 0);
    return text;
}

// Written out: clang 14 crashes on a defaulted comparison of this recursive
// variant.
bool Value::operator==(const Value& other) const {
    // Variant equality first compares which alternative is held, so values of different kinds,
    // such as integer 1 and real64 1, compare unequal.
    return storage_ == other.storage_;
}

}  // namespace foundation
