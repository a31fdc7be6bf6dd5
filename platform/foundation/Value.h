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
    Value(bool boolean) : storage_(boolean) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T integer)
        : storage_(static_cast<std::int64_t>(integer)) {}
    Value(float real) : storage_(real) {}
    Value(double real) : storage_(real) {}
    Value(std::string string) : storage_(std::move(string)) {}
    Value(std::string_view string) : storage_(std::string(string)) {}
    Value(const char* string) : storage_(std::string(string)) {}
    Value(Data data) : storage_(std::move(data)) {}
    Value(Date date) : storage_(date) {}
    Value(Array array) : storage_(std::move(array)) {}
    Value(Dictionary dictionary) : storage_(std::move(dictionary)) {}

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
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
    const bool* asBoolean() const { return std::get_if<bool>(&storage_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&storage_); }
    const float* asReal32() const { return std::get_if<float>(&storage_); }
    const double* asReal64() const { return std::get_if<double>(&storage_); }
    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const Data* asData() const { return std::get_if<Data>(&storage_); }
    const Date* asDate() const { return std::get_if<Date>(&storage_); }
    const Array* asArray() const { return std::get_if<Array>(&storage_); }
    Array* asArray() { return std::get_if<Array>(&storage_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&storage_); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&storage_); }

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
        storage_;
};

}  // namespace foundation
