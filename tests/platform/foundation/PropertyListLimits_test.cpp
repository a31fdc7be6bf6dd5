/*
 * Checks the parser's limits on nesting, expansion, references and key bytes by building hostile
 * property lists by hand. XML input is nested tag text. Binary input is assembled byte by byte by
 * binaryList, with binaryArrays and chain layering array objects on top, so each test can set an
 * exact reference graph that a normal writer would not produce. parsePropertyList must give
 * nothing past the limits, and isWithinPropertyListLimits is checked directly for reference
 * graphs. The last tests feed truncated and damaged bytes only to show that parsing returns at
 * all.
 */
#include "platform/foundation/PropertyListLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/PropertyList.h"

namespace foundation {
namespace {

// Gives depth + 1 arrays in all, since the innermost empty array is one more level. So depth =
// maximumPropertyListDepth - 1 is exactly the maximum, which the first check accepts.
std::string nestedXmlArrays(size_t depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (size_t level = 0; level < depth; ++level)
        xml += "<array>";
    xml += "<array/>";
    for (size_t level = 0; level < depth; ++level)
        xml += "</array>";
    return xml + "</plist>";
}

// Writes the low `size` bytes of `number`, most significant first, as the binary format wants. For
// example, 0x0102 with size 2 gives the bytes 01 02.
void appendBigEndian(std::string& out, std::uint64_t number, size_t size) {
    for (size_t index = size; index > 0; --index)
        out += static_cast<char>((number >> (8 * (index - 1))) & 0xff);
}

std::string reference(std::uint16_t object) {
    std::string out;
    appendBigEndian(out, object, 2);
    return out;
}

// A binary list of the given encoded objects, object 0 at the top;
// references take two bytes.
std::string binaryList(const std::vector<std::string>& objects) {
    // The header comes first, then each object back to back, recording where each one starts so
    // the offset table can point at it.
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    const std::uint64_t offsetTable = out.size();
    for (const std::uint64_t offset : offsets)
        appendBigEndian(out, offset, 4);
    // The 32-byte trailer: six unused bytes, offset-table entries of 4 bytes, object references of
    // 2 bytes, then the object count, the top object (0) and where the offset table starts, each
    // as 8 bytes.
    out += std::string(6, '\0');
    out += '\4';
    out += '\2';
    appendBigEndian(out, objects.size(), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, offsetTable, 8);
    return out;
}

// A binary list whose objects are all arrays; `references[i]` lists the
// objects that array i holds (at most 14).
std::string binaryArrays(const std::vector<std::vector<std::uint16_t>>& references) {
    std::vector<std::string> objects;
    for (const std::vector<std::uint16_t>& children : references) {
        // 0xA0 marks an array and its low four bits hold the count; 0x0F there would mean an
        // extended count follows, which this helper never writes.
        std::string object(1, static_cast<char>(0xA0 | children.size()));
        for (const std::uint16_t child : children)
            object += reference(child);
        objects.push_back(object);
    }
    return binaryList(objects);
}

// Array i holds array i + 1, `depth` arrays in all.
std::vector<std::vector<std::uint16_t>> chain(size_t depth) {
    std::vector<std::vector<std::uint16_t>> references(depth);
    // The last array keeps an empty child list, ending the chain; depth 0 gives no objects at all.
    for (size_t index = 0; index + 1 < depth; ++index)
        references[index] = {static_cast<std::uint16_t>(index + 1)};
    return references;
}

TEST(PropertyListLimitsTest, XmlDepthIsBounded) {
    EXPECT_TRUE(parsePropertyList(nestedXmlArrays(maximumPropertyListDepth - 1)));
    EXPECT_FALSE(parsePropertyList(nestedXmlArrays(maximumPropertyListDepth)));
    // Deep enough to overflow the stack in libplist were it parsed.
    EXPECT_FALSE(parsePropertyList(nestedXmlArrays(300000)));
}

TEST(PropertyListLimitsTest, BinaryDepthIsBounded) {
    // Unlike the XML helper, chain(n) makes exactly n arrays, so here the boundary sits at n =
    // maximumPropertyListDepth.
    EXPECT_TRUE(parsePropertyList(binaryArrays(chain(maximumPropertyListDepth))));
    EXPECT_FALSE(parsePropertyList(binaryArrays(chain(maximumPropertyListDepth + 1))));
    EXPECT_FALSE(parsePropertyList(binaryArrays(chain(60000))));
}

TEST(PropertyListLimitsTest, SharedObjectsCountOncePerReference) {
    // Each array holds the next one twice: 2^40 objects once expanded.
    std::vector<std::vector<std::uint16_t>> doubling(41);
    for (std::uint16_t index = 0; index < 40; ++index)
        doubling[index] = {static_cast<std::uint16_t>(index + 1),
                           static_cast<std::uint16_t>(index + 1)};
    // Only 41 objects are stored, but counting every reference separately reaches about 2^40,
    // which must be refused without expanding it.
    EXPECT_FALSE(isWithinPropertyListLimits(binaryArrays(doubling)));

    // Cut to 11 arrays with the last one emptied, this gives 2^10 = 1024 leaves once expanded and
    // stays within bounds. The top still holds its two references to array 1.
    doubling.resize(11);
    doubling[10].clear();
    const std::optional<Value> small = parsePropertyList(binaryArrays(doubling));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->asArray()->size(), 2u);
}

TEST(PropertyListLimitsTest, BinaryCyclesAndBadReferencesAreRejected) {
    // Three bad cases: an array holding itself, a two-array cycle, and a reference to object 5
    // when only one object exists. The last line shows that the same object twice in one array is
    // allowed.
    EXPECT_FALSE(isWithinPropertyListLimits(binaryArrays({{0}})));
    EXPECT_FALSE(isWithinPropertyListLimits(binaryArrays({{1}, {0}})));
    EXPECT_FALSE(isWithinPropertyListLimits(binaryArrays({{5}})));
    EXPECT_TRUE(isWithinPropertyListLimits(binaryArrays({{1, 1}, {}})));
}

TEST(PropertyListLimitsTest, KeysWithNulAreRejected) {
    // A one-entry dictionary (0xD1) whose key is object 1 and whose value is object 2; 0x51 is an
    // ASCII string of length 1.
    const std::string dictionary = "\xd1" + reference(1) + reference(2);
    const std::string value = "\x51v";
    using namespace std::string_literals;
    // 0x53 is a three-byte ASCII string, here with a NUL in the middle.
    EXPECT_FALSE(parsePropertyList(binaryList({dictionary,
                                               "\x53"
                                               "a\0b"s,
                                               value})));
    // 0x62 is a two-unit UTF-16 big-endian string: 'a' followed by a NUL unit.
    EXPECT_FALSE(parsePropertyList(binaryList({dictionary,
                                               "\x62"
                                               "\0a\0\0"s,
                                               value})));
    EXPECT_FALSE(parsePropertyList(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a\0b</key><true/></dict></plist>"s));

    // The same UTF-16 form without a NUL, giving "ab", is accepted, so the rejections above come
    // from the NUL alone.
    const std::optional<Value> plain = parsePropertyList(binaryList({dictionary,
                                                                     "\x62"
                                                                     "\0a\0b"s,
                                                                     value}));
    EXPECT_EQ(plain, Value(Dictionary{{"ab", Value("v")}}));
}

TEST(PropertyListLimitsTest, DamagedBytesNeverCrash) {
    const Value settings(Dictionary{
        {"modules", Value(Array{Value("Back"), Value("Switcher"), Value("Home")})},
        {"feedbackOnPress", Value(true)},
        {"animationMultiplier", Value(1.5)},
        {"count", Value(300)},
    });
    const std::string xml = serializePropertyList(settings).value();
    // Object 0 refers to object 1 twice and to object 2, and object 1 refers to object 2, so
    // damage can land in shared references as well as in headers and the trailer.
    const std::string binary = binaryArrays({{1, 2, 1}, {2}, {}});
    for (const std::string& original : {xml, binary}) {
        // Tries every proper prefix, from empty up to one byte short.
        for (size_t length = 0; length < original.size(); ++length)
            (void)parsePropertyList(std::string_view(original).substr(0, length));
        for (size_t index = 0; index < original.size(); ++index) {
            // Each byte in turn is swapped for NUL, a control byte, DEL, 0xFF and the two tag
            // brackets. The results are thrown away, since only returning matters.
            for (const char replacement : {'\0', '\x0f', '\x7f', '\xff', '<', '>'}) {
                std::string damaged = original;
                damaged[index] = replacement;
                (void)parsePropertyList(damaged);
            }
        }
    }
}

TEST(PropertyListLimitsTest, WritingRefusesValuesNestedTooDeep) {
    // The loop wraps the empty array max + 1 times, giving max + 2 levels, which is past what the
    // reader takes.
    Value deep(Array{});
    for (size_t level = 0; level < maximumPropertyListDepth + 1; ++level)
        deep = Value(Array{deep});
    EXPECT_EQ(serializePropertyList(deep), std::nullopt);
}

}  // namespace
}  // namespace foundation
