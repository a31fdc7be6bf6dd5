/*
 * Reads settings values from scenario tokens, compares them with the values a settings file holds,
 * and writes them as a scenario would. Reals are the delicate case. matches and describe both ask
 * singlePrecision first whether a stored real is a float. That way a check written as 0.3 matches
 * a stored float, and a message shows 0.3 rather than the float widened to a double.
 */
#include "sim/scenario/ScenarioValue.h"

#include <charconv>
#include <cmath>

namespace sim {

namespace {

bool isNumeric(const foundation::Value& value) {
    return value.isInteger() || value.isReal();
}

double numericValue(const foundation::Value& value) {
    if (const std::int64_t* integer = value.asInteger())
        return static_cast<double>(*integer);
    return value.doubleValue();
}

// A stored real in single precision. The file keeps every real as a double,
// so one that a float holds exactly is taken as the float the slider cell
// stored.
std::optional<float> singlePrecision(const foundation::Value& value) {
    if (const float* real = value.asReal32())
        return *real;
    const double* real = value.asReal64();
    // A double that survives a round trip through float, such as 0.5, counts as single precision.
    // A double 0.1 does not, since the float nearest to it differs.
    if (real && static_cast<double>(static_cast<float>(*real)) == *real)
        return static_cast<float>(*real);
    return std::nullopt;
}

// The shortest text that reads back as `real`, with ".0" on a whole number.
template <typename Real>
std::string describeReal(Real real) {
    char digits[64];
    // to_chars with no format gives the shortest text that reads back at the type's precision, so
    // a float 0.3 is written as "0.3".
    const auto written = std::to_chars(digits, digits + sizeof digits, real);
    std::string text(digits, written.ptr);
    // A whole number such as 2 becomes "2.0" to show it is a real. A text with an exponent, such
    // as "1e+20", and infinities keep their form.
    if (std::isfinite(real) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// A list element is written bare when it reads back as the same text.
std::string describeElement(const foundation::Value& element) {
    const std::string* text = element.asString();
    // An empty text, or one holding a blank, comma, bracket, quote or "#", would split or change
    // on reading, so describe puts it in double quotes.
    if (text && !text->empty() && text->find_first_of(" \t,[]\"#") == std::string::npos)
        return *text;
    return ScenarioValue::describe(element);
}

}  // namespace

std::optional<double> ScenarioValue::readNumber(std::string_view word) {
    // from_chars takes no leading "+", so it is cut here. "1.5x" fails because the whole word must
    // be read, and "inf" fails because the number must be finite.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::uint64_t> ScenarioValue::readCount(std::string_view word) {
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // A sign, an empty word or a count past the 64-bit range gives nothing.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return count;
}

std::optional<foundation::Value> ScenarioValue::read(const ScenarioToken& token) {
    switch (token.form) {
        case ScenarioToken::Form::quoted:
            return foundation::Value(token.text);
        case ScenarioToken::Form::list: {
            foundation::Array texts;
            // Every element becomes a text whatever its form, so [7, true] holds the texts "7" and
            // "true".
            for (const ScenarioToken& element : token.elements)
                texts.emplace_back(element.text);
            return foundation::Value(std::move(texts));
        }
        case ScenarioToken::Form::word:
            break;
    }
    const std::string& word = token.text;
    if (word == "true" || word == "false")
        return foundation::Value(word == "true");
    std::string_view digits = word;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // Digits after an optional sign make an integer. One that overflows 64 bits gives nothing
    // rather than falling back to a real.
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        std::int64_t integer = 0;
        const char* begin = word.data() + (word.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, word.data() + word.size(), integer);
        if (error == std::errc() && end == word.data() + word.size())
            return foundation::Value(integer);
        return std::nullopt;
    }
    // Any other word that reads as a finite number, such as 1.5 or 1e3, is a real. Any remaining
    // word is no value.
    if (const std::optional<double> real = readNumber(word))
        return foundation::Value(*real);
    return std::nullopt;
}

bool ScenarioValue::matches(const foundation::Value& stored, const foundation::Value& expected) {
    if (isNumeric(expected)) {
        if (!isNumeric(stored))
            return false;
        // A stored float is compared with the expected number narrowed to float, so an expected
        // 0.3 equals a stored 0.3f although the two differ as doubles. An integer 1 and a real 1.0
        // match through the comparison as doubles.
        if (const std::optional<float> single = singlePrecision(stored))
            return static_cast<float>(numericValue(expected)) == *single;
        return numericValue(stored) == numericValue(expected);
    }
    if (const foundation::Array* expectedElements = expected.asArray()) {
        const foundation::Array* storedElements = stored.asArray();
        if (!storedElements || storedElements->size() != expectedElements->size())
            return false;
        for (std::size_t index = 0; index < storedElements->size(); ++index) {
            if (!matches((*storedElements)[index], (*expectedElements)[index]))
                return false;
        }
        return true;
    }
    return stored == expected;
}

std::string ScenarioValue::describe(const foundation::Value& value) {
    // Booleans are tried before integers, and single precision before double, so a double that a
    // float holds exactly is written at float precision.
    if (const bool* boolean = value.asBoolean())
        return *boolean ? "true" : "false";
    if (const std::int64_t* integer = value.asInteger())
        return std::to_string(*integer);
    if (const std::optional<float> single = singlePrecision(value))
        return describeReal(*single);
    if (const double* real = value.asReal64())
        return describeReal(*real);
    if (const std::string* text = value.asString())
        return ScenarioTokenizer::quoted(*text);
    if (const foundation::Array* elements = value.asArray()) {
        std::string text = "[";
        for (std::size_t index = 0; index < elements->size(); ++index)
            text += (index > 0 ? ", " : "") + describeElement((*elements)[index]);
        return text + "]";
    }
    if (value.isNone())
        return "nothing";
    // Data, dates and dictionaries have no scenario form; their description
    // is what a reader needs.
    return value.description();
}

}  // namespace sim
