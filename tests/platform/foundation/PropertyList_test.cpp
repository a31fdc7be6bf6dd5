/*
 * Exercises reading and writing property-list files on the host, using a fresh temporary folder
 * per test. Binary input is made with libplist directly, so the reader is checked against an
 * independent writer. XML files come from writePropertyListFile itself and are read back. Failure
 * tests route the write-failure observer into a file-scope list and compare the exact "path:
 * reason" lines it collects, including one gathered in a child process under a file-size limit.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/resource.h>

#include <csignal>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/FileWriteFailure.h"
#include "tests/platform/foundation/TemporaryFolderFixture.h"
#include "tests/support/InChildProcess.h"

namespace foundation {
namespace {

using PropertyListTest = TemporaryFolderFixture;

// `root` as a binary property list; takes ownership of `root`.
std::string binaryBytes(plist_t root) {
    // plist_to_bin allocates `bytes`; the string copies them, so both the buffer and the tree can
    // be freed before returning.
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string result(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return result;
}

TEST_F(PropertyListTest, XmlRoundTripKeepsEveryKind) {
    // The value covers every kind, both int64 extremes, XML-special characters, NUL bytes in data
    // and empty collections, so escaping and number limits all go through the round trip.
    const Value written(Dictionary{
        {"flag", Value(true)},
        {"off", Value(false)},
        {"count", Value(-7)},
        {"largest", Value(std::numeric_limits<std::int64_t>::max())},
        {"smallest", Value(std::numeric_limits<std::int64_t>::min())},
        {"double", Value(0.1)},
        {"float", Value(0.1f)},
        {"text", Value("caf\xc3\xa9 <&> \"q\"")},
        {"empty", Value("")},
        {"bytes", Value(Data{0, 1, 0xff, 0})},
        {"when", Value(Date{-86400})},
        {"modules", Value(Array{Value("Back"), Value(Array{}), Value(Dictionary{})})},
        {"nested", Value(Dictionary{{"inner", Value(Array{Value(1), Value(2.5)})}})},
    });
    const std::filesystem::path path = folder() / "settings.plist";
    // true asks for an atomic write; both the atomic and the direct path are covered further down.
    ASSERT_TRUE(writePropertyListFile(written, path, true));

    Value expected = written;
    // Files hold doubles: a float comes back as the double of its value.
    (*expected.asDictionary())["float"] = Value(static_cast<double>(0.1f));
    EXPECT_EQ(readPropertyListFile(path), expected);
    // rfind from position 0 only looks at the start, so this checks that the file begins with the
    // XML header.
    EXPECT_EQ(readBytes(path).rfind("<?xml", 0), 0u);
}

TEST_F(PropertyListTest, ReadsBinary) {
    plist_t root = plist_new_dict();
    plist_t modules = plist_new_array();
    plist_array_append_item(modules, plist_new_string("Back"));
    plist_array_append_item(modules, plist_new_string("Home"));
    plist_dict_set_item(root, "modules", modules);
    plist_dict_set_item(root, "feedbackOnPress", plist_new_bool(1));
    plist_dict_set_item(root, "animationMultiplier", plist_new_real(1.25));
    // The unsigned node holds the bit pattern of -3, and the reader must give it back as the
    // signed -3.
    plist_dict_set_item(root, "count", plist_new_uint(static_cast<uint64_t>(-3)));
    // 100 seconds plus 500000 microseconds read back as 100.5 seconds.
    plist_dict_set_item(root, "when", plist_new_date(100, 500000));
    plist_dict_set_item(root, "bytes", plist_new_data("\0\1", 2));
    plist_dict_set_item(root, "archiver", plist_new_uid(4));
    const std::filesystem::path path = folder() / "binary.plist";
    writeBytes(path, binaryBytes(root));

    const Dictionary expected{
        {"modules", Value(Array{Value("Back"), Value("Home")})},
        {"feedbackOnPress", Value(true)},
        {"animationMultiplier", Value(1.25)},
        {"count", Value(-3)},
        {"when", Value(Date{100.5})},
        {"bytes", Value(Data{0, 1})},
        // Keyed-archive references have no Value kind.
        {"archiver", Value()},
    };
    EXPECT_EQ(readDictionaryFile(path), expected);
}

TEST_F(PropertyListTest, UnreadableFilesGiveNothing) {
    // The inputs are an empty file, plain text, XML cut off inside a dictionary, a bare binary
    // header, a binary header followed by a dictionary marker and zero bytes, and bytes that start
    // neither format.
    const std::string_view contents[] = {
        "",
        "garbage",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>",
        "bplist00",
        std::string_view("bplist00\xd1\x01\x02\x00\x00\x00\x00\x00\x00\x00\x00", 19),
        "\xff\xfe\x00\x01",
    };
    for (const std::string_view bytes : contents) {
        // The same name is used each time, so writeBytes truncates the previous contents.
        const std::filesystem::path path = folder() / "broken.plist";
        writeBytes(path, bytes);
        EXPECT_EQ(readPropertyListFile(path), std::nullopt) << bytes;
        EXPECT_EQ(readDictionaryFile(path), std::nullopt) << bytes;
    }
    // A missing path and a folder both give nothing rather than failing some other way.
    EXPECT_EQ(readPropertyListFile(folder() / "missing.plist"), std::nullopt);
    EXPECT_EQ(readPropertyListFile(folder()), std::nullopt);
}

TEST_F(PropertyListTest, DictionaryReaderWantsADictionaryAtTheTop) {
    const std::filesystem::path path = folder() / "list.plist";
    // An array at the top is written and read back as is; only the dictionary reader refuses it.
    ASSERT_TRUE(writePropertyListFile(Value(Array{Value("a")}), path, false));
    EXPECT_EQ(readPropertyListFile(path), Value(Array{Value("a")}));
    EXPECT_EQ(readDictionaryFile(path), std::nullopt);
}

TEST_F(PropertyListTest, WritesReplaceTheFileInBothModes) {
    const std::filesystem::path path = folder() / "settings.plist";
    // Each mode writes twice over one path, and the listing afterwards shows no leftover temporary
    // file either way.
    for (const bool atomically : {true, false}) {
        SCOPED_TRACE(atomically);
        ASSERT_TRUE(writePropertyListFile(Value(Dictionary{{"v", Value(1)}}), path, atomically));
        ASSERT_TRUE(writePropertyListFile(Value(Dictionary{{"v", Value(2)}}), path, atomically));
        EXPECT_EQ(readPropertyListFile(path), Value(Dictionary{{"v", Value(2)}}));
        EXPECT_EQ(entries(folder()), std::vector<std::string>{"settings.plist"});
    }
}

// The failed writes told, as "path: reason".
std::vector<std::string> toldFailures;

// This is a plain function because the observer is set by function pointer, so it reaches the
// results only through the file-scope list.
void noteFailure(const std::filesystem::path& hostPath, const std::string& reason) {
    toldFailures.push_back(hostPath.string() + ": " + reason);
}

TEST_F(PropertyListTest, FailedWritesReturnFalseAndLeaveNothing) {
    // The list is cleared first because it outlives each test.
    toldFailures.clear();
    setFileWriteFailureObserver(&noteFailure);
    const Value settings(Dictionary{{"v", Value(1)}});
    // Its parent folder does not exist, so opening fails in both modes.
    const std::string missing = (folder() / "missing/settings.plist").string();
    for (const bool atomically : {true, false}) {
        SCOPED_TRACE(atomically);
        EXPECT_FALSE(writePropertyListFile(settings, missing, atomically));
        // A none value inside the array cannot be stored. The write fails before any file exists
        // and reports nothing, as the final list shows.
        EXPECT_FALSE(writePropertyListFile(Value(Array{Value(1), Value()}), folder() / "none.plist",
                                           atomically));
        EXPECT_TRUE(entries(folder()).empty());
    }

    // Renaming over a folder fails after the temporary file was written.
    std::filesystem::create_directory(folder() / "taken");
    // A file inside keeps the folder non-empty, so renaming the temporary file over it must fail.
    writeBytes(folder() / "taken/inside", "x");
    EXPECT_FALSE(writePropertyListFile(settings, folder() / "taken", true));
    // Only the folder is left, so the temporary file is removed after the failed rename.
    EXPECT_EQ(entries(folder()), std::vector<std::string>{"taken"});

    // A full disk shows as the bytes go out.
    EXPECT_FALSE(writePropertyListFile(settings, "/dev/full", false));
    // Also in the temporary file of an atomic write, with that reason.
    const std::filesystem::path full = folder() / "full.plist";
    // Run in a child so the file-size limit and the ignored signal do not touch the test process.
    // The child's clearing and recording also stay out of this process's list, as the final
    // expectation shows.
    const std::optional<std::string> toldOfFull =
        inChildProcess([&]() -> std::optional<std::string> {
            // Eight bytes is too few for the written file, so the write into the temporary file
            // runs past the limit.
            constexpr rlim_t kNoRoom = 8;
            const rlimit limit{kNoRoom, kNoRoom};
            // Soft and hard limits are both set, so the child cannot raise them back.
            setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit then fails with EFBIG instead of ending
            // the process.
            std::signal(SIGXFSZ, SIG_IGN);
            toldFailures.clear();
            // Exactly one told failure is expected; anything else turns into nothing, so the
            // comparison below fails.
            if (writePropertyListFile(settings, full, true) || toldFailures.size() != 1)
                return std::nullopt;
            return toldFailures.front();
        });
    EXPECT_EQ(toldOfFull, full.string() + ": File too large");
    EXPECT_EQ(entries(folder()), std::vector<std::string>{"taken"});
    // The observer is detached before comparing, so nothing later can add to the list.
    setFileWriteFailureObserver(nullptr);
    // A value that cannot be stored is no failure of the disk's.
    EXPECT_EQ(toldFailures, (std::vector<std::string>{
                                missing + ": No such file or directory",
                                missing + ": No such file or directory",
                                (folder() / "taken").string() + ": Is a directory",
                                "/dev/full: No space left on device",
                            }));
}

}  // namespace
}  // namespace foundation
