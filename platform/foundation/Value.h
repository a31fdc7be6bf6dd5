#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"

namespace foundation {

class Value;

using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;
using Data = std::vector<std::uint8_t>;

// A property-list object (NSNumber, NSString, NSData, NSDate, NSArray,
// NSDictionary, or nothing) held by value: copies are deep and independent.
class Value {
  public:
    enum class Kind {
        kNone,
        kBoolean,
        kInteger,
        kReal32,
        kReal64,
        kString,
        kData,
        kDate,
        kArray,
        kDictionary,
    };

    Value() = default;
    Value(bool boolean) : m_storage(boolean) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T integer)
        : m_storage(static_cast<std::int64_t>(integer)) {}
    Value(float real) : m_storage(real) {}
    Value(double real) : m_storage(real) {}
    Value(std::string string) : m_storage(std::move(string)) {}
    Value(std::string_view string) : m_storage(std::string(string)) {}
    Value(const char* string) : m_storage(std::string(string)) {}
    Value(Data data) : m_storage(std::move(data)) {}
    Value(Date date) : m_storage(date) {}
    Value(Array array) : m_storage(std::move(array)) {}
    Value(Dictionary dictionary) : m_storage(std::move(dictionary)) {}

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    bool isNone() const { return kind() == Kind::kNone; }
    bool isBoolean() const { return kind() == Kind::kBoolean; }
    bool isInteger() const { return kind() == Kind::kInteger; }
    bool isReal() const { return kind() == Kind::kReal32 || kind() == Kind::kReal64; }
    // Booleans, integers and reals: what NSNumber holds.
    bool isNumber() const { return isBoolean() || isInteger() || isReal(); }
    bool isString() const { return kind() == Kind::kString; }
    bool isData() const { return kind() == Kind::kData; }
    bool isDate() const { return kind() == Kind::kDate; }
    bool isArray() const { return kind() == Kind::kArray; }
    bool isDictionary() const { return kind() == Kind::kDictionary; }

    // Each returns null unless the value is of that exact kind.
    const bool* asBoolean() const { return std::get_if<bool>(&m_storage); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&m_storage); }
    const float* asReal32() const { return std::get_if<float>(&m_storage); }
    const double* asReal64() const { return std::get_if<double>(&m_storage); }
    const std::string* asString() const { return std::get_if<std::string>(&m_storage); }
    const Data* asData() const { return std::get_if<Data>(&m_storage); }
    const Date* asDate() const { return std::get_if<Date>(&m_storage); }
    const Array* asArray() const { return std::get_if<Array>(&m_storage); }
    Array* asArray() { return std::get_if<Array>(&m_storage); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&m_storage); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&m_storage); }

    // The value stored under `key`, or none when absent or when this is not a
    // dictionary.
    const Value& operator[](std::string_view key) const;

    // Lenient readers with Foundation's rules (-floatValue, -integerValue, ...):
    // they never fail; what cannot be read as the asked kind gives 0 / false.
    float floatValue() const;
    double doubleValue() const;
    std::int64_t integerValue() const;
    bool boolValue() const;

    // The text that "%@" prints.
    std::string description() const;

    // Exact: same kind and same value, so real32 1 differs from real64 1.
    bool operator==(const Value& other) const;

  private:
    // Alternatives in the order of Kind.
    std::variant<std::monostate,
                 bool,
                 std::int64_t,
                 float,
                 double,
                 std::string,
                 Data,
                 Date,
                 Array,
                 Dictionary>
        m_storage;
};

}  // namespace foundation
