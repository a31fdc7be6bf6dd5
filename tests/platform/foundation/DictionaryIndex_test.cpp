/*
 * Checks that a DictionaryIndex built over a Dictionary returns the address of the stored value
 * for each key that is present. It returns null for keys that are absent, including prefixes of
 * stored keys, near misses that differ in the last byte and the empty key. An index built over
 * nothing finds nothing.
 */
#include "platform/foundation/DictionaryIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

// Keys of every length the word compare treats apart (under 4, under 8, a
// whole word, more), some that differ only in their last byte, and enough of
// them that searches have to step past taken slots.
TEST(DictionaryIndexTest, FindsEveryKeyAndOnlyThem) {
    Dictionary dictionary;
    const char* const keys[] = {"a",
                                "abc",
                                "abcd",
                                "modules",
                                "invertTi",
                                "invertTilt",
                                "invertTilz",
                                "tiltMultiplier",
                                "tiltMultiplies",
                                "feedbackWhileScrolling",
                                "animationMultiplier"};
    // Values are the keys' positions in the list; the tests below compare only addresses.
    for (int index = 0; const char* key : keys)
        dictionary[key] = index++;
    // Forty fillers crowd the table, so lookups must step past slots that are already taken.
    for (int index = 0; index < 40; ++index)
        dictionary["filler" + std::to_string(index)] = true;
    // The expectations compare find's result with the address of the value inside dictionary, so
    // the index must point into the dictionary rather than at copies.
    const DictionaryIndex index(dictionary);

    EXPECT_EQ(index.find("a"), &dictionary["a"]);
    EXPECT_EQ(index.find("abc"), &dictionary["abc"]);
    EXPECT_EQ(index.find("abcd"), &dictionary["abcd"]);
    EXPECT_EQ(index.find("modules"), &dictionary["modules"]);
    EXPECT_EQ(index.find("invertTi"), &dictionary["invertTi"]);
    EXPECT_EQ(index.find("invertTilt"), &dictionary["invertTilt"]);
    EXPECT_EQ(index.find("tiltMultiplier"), &dictionary["tiltMultiplier"]);
    EXPECT_EQ(index.find("feedbackWhileScrolling"), &dictionary["feedbackWhileScrolling"]);
    EXPECT_EQ(index.find("filler39"), &dictionary["filler39"]);

    EXPECT_EQ(index.find(""), nullptr);
    // "ab" is a prefix of "abc", and "invertTil" is a prefix of "invertTilt".
    EXPECT_EQ(index.find("ab"), nullptr);
    EXPECT_EQ(index.find("invertTil"), nullptr);
    // "invertTilx" and "tiltMultiplieR" differ from stored keys only in their last byte.
    EXPECT_EQ(index.find("invertTilx"), nullptr);
    EXPECT_EQ(index.find("tiltMultiplieR"), nullptr);
    // filler40 is one past the last filler that was added.
    EXPECT_EQ(index.find("filler40"), nullptr);
}

TEST(DictionaryIndexTest, AnIndexOfNothingFindsNothing) {
    // A default-built index and one built over an empty dictionary both return null.
    EXPECT_EQ(DictionaryIndex().find("tiltMultiplier"), nullptr);
    EXPECT_EQ(DictionaryIndex(Dictionary{}).find("tiltMultiplier"), nullptr);
}

}  // namespace
}  // namespace foundation
