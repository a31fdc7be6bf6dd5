/*
 * Pins down how Value behaves: the lenient numeric and boolean readers across every kind, exact
 * equality by kind, independent copies, kind-checked accessors, a subscript that never fails, and
 * the text description. Most tests are tables whose rows are checked in a loop, with SCOPED_TRACE
 * naming a failing row by its description.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace foundation {
namespace {

// One table row: the value, then what doubleValue, integerValue and boolValue must give for it.
struct LenientCase {
    Value value;
    double real;
    std::int64_t integer;
    bool boolean;
};

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(ValueTest, LenientReadersFollowFoundationRules) {
    // For strings, the double and integer readers take a leading number after spaces and one sign,
    // so "  -12.5e1xyz" gives -125 as a double but stops at the point as an integer, giving -12. A
    // string reads true when, after the sign and any leading zeros, it starts with Y, T or a
    // nonzero digit: "007" and "-0t" are true, while "0.5" and "+-3" are false. Integers saturate,
    // as the twenty-digit rows show, doubles truncate toward zero, and collections, data and dates
    // read as zero and false.
    const LenientCase cases[] = {
        {"0.5", 0.5, 0, false},
        {" 2abc", 2, 2, true},
        {"abc", 0, 0, false},
        {"YES", 0, 0, true},
        {"NO", 0, 0, false},
        {"007", 7, 7, true},
        {"+y", 0, 0, true},
        {"-0t", 0, 0, true},
        {" \t1", 1, 1, true},
        {"", 0, 0, false},
        {"  -12.5e1xyz", -125, -12, true},
        {"1e", 1, 1, true},
        {".5", 0.5, 0, false},
        {"-.5", -0.5, 0, false},
        {"+-3", 0, 0, false},
        {"1e400", infinity, 1, true},
        {"-1e400", -infinity, -1, true},
        {"1e-400", 0, 1, true},
        {"99999999999999999999", 1e20, int64Max, true},
        {"-99999999999999999999", -1e20, int64Min, true},
        {true, 1, 1, true},
        {false, 0, 0, false},
        {1.0f, 1, 1, true},
        {2.75, 2.75, 2, true},
        {-2.75, -2.75, -2, true},
        {1e300, 1e300, int64Max, true},
        {-1e300, -1e300, int64Min, true},
        {42, 42, 42, true},
        {0, 0, 0, false},
        {Array{Value(1)}, 0, 0, false},
        {Dictionary{{"a", Value(1)}}, 0, 0, false},
        {Data{1}, 0, 0, false},
        {Date{5}, 0, 0, false},
        {Value(), 0, 0, false},
    };
    for (const LenientCase& test : cases) {
        // The description names the row in any failure message.
        SCOPED_TRACE(test.value.description());
        EXPECT_EQ(test.value.doubleValue(), test.real);
        EXPECT_EQ(test.value.integerValue(), test.integer);
        EXPECT_EQ(test.value.boolValue(), test.boolean);
    }
}

TEST(ValueTest, FloatValueReadsWithSinglePrecision) {
    EXPECT_EQ(Value("0.1").floatValue(), 0.1f);
    EXPECT_EQ(Value(0.1).floatValue(), 0.1f);
    // Values beyond float range, such as 1e39, become infinity as floats, while doubleValue still
    // gives 1e39.
    EXPECT_EQ(Value("1e39").floatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value(1e39).floatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value("1e39").doubleValue(), 1e39);
    EXPECT_EQ(Value(0.1f).doubleValue(), static_cast<double>(0.1f));
    EXPECT_EQ(Value(Array{}).floatValue(), 0.0f);
}

TEST(ValueTest, NanReadsAsZeroIntegerAndTrue) {
    // NaN has no integer, so integerValue gives 0, yet boolValue gives true.
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.integerValue(), 0);
    EXPECT_TRUE(nan.boolValue());
    EXPECT_TRUE(std::isnan(nan.doubleValue()));
}

TEST(ValueTest, EqualityIsExactByKind) {
    EXPECT_EQ(Value(1.0), Value(1.0));
    // A float and a double of equal value differ because their kinds differ; the same holds for
    // integer against bool or double, and for text against number.
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(Array{Value(1), Value("a")}), Value(Array{Value(1), Value("a")}));
    // Equality recurses, so one element of a different kind makes two arrays differ.
    EXPECT_NE(Value(Array{Value(1)}), Value(Array{Value(1.0)}));
    EXPECT_EQ(Value(), Value());
}

TEST(ValueTest, CopiesAreIndependent) {
    Value original(Dictionary{{"modules", Value(Array{Value("Back")})}});
    Value copy = original;
    // This edits two levels down in the copy; the checks below show the original keeps its single
    // module and gains no added key.
    copy.asDictionary()->at("modules").asArray()->push_back(Value("Home"));
    (*copy.asDictionary())["added"] = Value(true);

    EXPECT_EQ(original["modules"].asArray()->size(), 1u);
    EXPECT_TRUE(original["added"].isNone());
    EXPECT_EQ(copy["modules"].asArray()->size(), 2u);
}

TEST(ValueTest, AccessorsMatchOnlyTheirKind) {
    const Value text("abc");
    ASSERT_NE(text.asString(), nullptr);
    EXPECT_EQ(*text.asString(), "abc");
    EXPECT_EQ(text.asArray(), nullptr);
    EXPECT_EQ(text.asInteger(), nullptr);
    EXPECT_EQ(text.kind(), Value::Kind::kString);

    EXPECT_EQ(Value(2.0f).kind(), Value::Kind::kReal32);
    EXPECT_EQ(Value(2.0).kind(), Value::Kind::kReal64);
    // An unsigned eight-bit integer still makes kInteger.
    EXPECT_EQ(Value(std::uint8_t{2}).kind(), Value::Kind::kInteger);
    // A bool counts as a number, but numeric text does not.
    EXPECT_TRUE(Value(false).isNumber());
    EXPECT_FALSE(Value("1").isNumber());
}

TEST(ValueTest, SubscriptGivesNoneWhenAbsentOrNotADictionary) {
    const Value settings(Dictionary{{"tiltMultiplier", Value(1.5)}});
    EXPECT_EQ(settings["tiltMultiplier"], Value(1.5));
    EXPECT_TRUE(settings["missing"].isNone());
    EXPECT_TRUE(Value(Array{Value(1)})["tiltMultiplier"].isNone());
    // Subscripting a none gives a none, so lookups can chain without checks.
    EXPECT_TRUE(Value()["a"]["b"].isNone());
}

TEST(ValueTest, DescriptionOfScalars) {
    // Scalars at the top print unquoted, even text with spaces or quotes, and a float prints at
    // its own precision, so 0.1f shows as 0.1. Dates count seconds from 2001-01-01 and round down:
    // -1.5 shows 23:59:58. 86400 * 366 + 3723 is the 365 days of 2001 plus one more day, then 1 h
    // 2 min 3 s.
    const std::pair<Value, std::string> cases[] = {
        {Value(), "(null)"},
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(-42), "-42"},
        {Value(1.0), "1"},
        {Value(0.5), "0.5"},
        {Value(0.1), "0.1"},
        {Value(0.1f), "0.1"},
        {Value(1.0f / 3.0f), "0.33333334"},
        {Value("two words \"quoted\""), "two words \"quoted\""},
        {Value(""), ""},
        {Value(Data{0x01, 0xab, 0x00}), "{length = 3, bytes = 0x01ab00}"},
        {Value(Date{0}), "2001-01-01 00:00:00 +0000"},
        {Value(Date{-1.5}), "2000-12-31 23:59:58 +0000"},
        {Value(Date{86400 * 366 + 3723}), "2002-01-02 01:02:03 +0000"},
        {Value(Array{}), "(\n)"},
        {Value(Dictionary{}), "{\n}"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.description(), expected);
}

TEST(ValueTest, DescriptionOfNestedCollections) {
    const Value settings(Dictionary{
        {"modules", Value(Array{Value("Back"), Value("Quick Switch"), Value("")})},
        {"animationMultiplier", Value(1.0)},
        {"a key", Value(Dictionary{{"x", Value(Array{})}, {"path", Value("/a/b:c.d-e_$+")}})},
        {"flag", Value(true)},
    });
    // Keys come out in byte order, so "a key" sorts before animationMultiplier because a space is
    // below n. Inside collections, strings with spaces and empty strings are quoted, while
    // path-like text with / : . - _ $ + stays bare. Each level indents four spaces, array items
    // take commas except the last, and dictionary entries end in semicolons.
    EXPECT_EQ(settings.description(),
              "{\n"
              "    \"a key\" = {\n"
              "        path = /a/b:c.d-e_$+;\n"
              "        x = (\n"
              "        );\n"
              "    };\n"
              "    animationMultiplier = 1;\n"
              "    flag = 1;\n"
              "    modules = (\n"
              "        Back,\n"
              "        \"Quick Switch\",\n"
              "        \"\"\n"
              "    );\n"
              "}");

    const Value nested(Array{
        Value(Array{Value(1), Value("say \"hi\"\\"), Value("line\nbreak")}),
        Value(Dictionary{{"k", Value("v")}}),
        Value("caf\xc3\xa9"),
    });
    // Inside quotes, the quote, backslash and newline are escaped; the non-ASCII text is quoted,
    // but its bytes are kept as they are.
    EXPECT_EQ(nested.description(),
              "(\n"
              "    (\n"
              "        1,\n"
              "        \"say \\\"hi\\\"\\\\\",\n"
              "        \"line\\nbreak\"\n"
              "    ),\n"
              "    {\n"
              "        k = v;\n"
              "    },\n"
              "    \"caf\xc3\xa9\"\n"
              ")");
}

}  // namespace
}  // namespace foundation
