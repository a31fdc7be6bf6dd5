/*
 * Moves property lists between libplist node trees and Value trees, and between those trees and
 * files. Reading checks the raw bytes against the size, depth and object limits before libplist
 * parses them; valueFromPlist then copies the resulting nodes into Values by recursion. Writing
 * goes the other way: plistFromValue builds an owned node tree, which fails as a whole on any none
 * or on nesting that is too deep. The tree becomes XML, and the text goes to the file either in
 * place or through writeAtomically. Node trees and libplist buffers are held by a unique_ptr or
 * freed right after use, and write failures are reported through reportFileWriteFailure before
 * false is returned.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/foundation/AtomicWrite.h"
#include "platform/foundation/FileWriteFailure.h"
#include "platform/foundation/PropertyListLimits.h"

namespace foundation {

namespace {

// Deleter for OwnedPlist, so a node tree built or parsed here goes to plist_free when its owner
// leaves scope, including on the early returns of plistFromValue.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using OwnedPlist = std::unique_ptr<void, PlistFree>;

// Iterators and dictionary keys that libplist hands out are malloc'ed.
struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};

// Copies a libplist node and all its children into a Value by recursion. Its depth stays bounded
// because parsePropertyList only passes trees whose bytes already passed the depth check. Node
// types with no case here come back as a none Value.
Value valueFromPlist(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t boolean = 0;
            plist_get_bool_val(node, &boolean);
            return Value(boolean != 0);
        }
        case PLIST_UINT: {
            // libplist keeps signed integers in two's complement.
            uint64_t integer = 0;
            plist_get_uint_val(node, &integer);
            // Reinterpreting the 64 bits restores the sign, so a stored 0xFFFFFFFFFFFFFFFF reads
            // back as -1, mirroring the cast in plistFromValue.
            return Value(static_cast<std::int64_t>(integer));
        }
        case PLIST_REAL: {
            double real = 0;
            plist_get_real_val(node, &real);
            return Value(real);
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            // A null pointer gives an empty string; otherwise the stored length is used rather
            // than stopping at the first NUL.
            return Value(std::string(text ? text : "", text ? length : 0));
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const auto* bytes =
                reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            return Value(bytes ? Data(bytes, bytes + length) : Data());
        }
        case PLIST_DATE: {
            int32_t seconds = 0;
            int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            // Whole seconds and microseconds recombine, e.g. 10 and 500000 give 10.5.
            return Value(Date{seconds + microseconds / 1e6});
        }
        case PLIST_ARRAY: {
            Array array;
            plist_array_iter rawIterator = nullptr;
            plist_array_new_iter(node, &rawIterator);
            // Owning the iterator frees it with free on every exit from the loop.
            const std::unique_ptr<void, MallocFree> iterator(rawIterator);
            while (true) {
                plist_t item = nullptr;
                plist_array_next_item(node, iterator.get(), &item);
                // libplist marks the end of the array by leaving item null.
                if (!item)
                    break;
                array.push_back(valueFromPlist(item));
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            Dictionary dictionary;
            plist_dict_iter rawIterator = nullptr;
            plist_dict_new_iter(node, &rawIterator);
            const std::unique_ptr<void, MallocFree> iterator(rawIterator);
            while (true) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iterator.get(), &rawKey, &item);
                // The key is owned at once, so it is freed however this pass ends, the last one
                // included.
                const std::unique_ptr<char, MallocFree> key(rawKey);
                if (!item)
                    break;
                // insert_or_assign lets a repeated key keep its last value; a null key becomes the
                // empty key.
                dictionary.insert_or_assign(std::string(key ? key.get() : ""),
                                            valueFromPlist(item));
            }
            return Value(std::move(dictionary));
        }
        default:
            return Value();
    }
}

// Splits a date into floored whole seconds and rounded microseconds, e.g. -0.25 gives -1 second
// and 750000 microseconds. Rounding can reach a full second: 1.9999996 gives 1 and 1000000, which
// carries to 2 and 0. NaN becomes 0 and 0. Anything beyond the 32-bit range, infinities included,
// clamps to its nearest end with no microseconds.
plist_t newDate(const Date& date) {
    // libplist keeps whole seconds and microseconds in 32 bits each.
    const double limit = std::numeric_limits<int32_t>::max();
    double seconds = std::floor(date.secondsSinceReferenceDate);
    double microseconds = std::round((date.secondsSinceReferenceDate - seconds) * 1e6);
    if (std::isnan(seconds)) {
        seconds = 0;
        microseconds = 0;
    }
    if (microseconds >= 1e6) {
        seconds += 1;
        microseconds = 0;
    }
    if (seconds > limit || seconds < -limit - 1) {
        seconds = seconds > 0 ? limit : -limit - 1;
        microseconds = 0;
    }
    return plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>(microseconds));
}

// Null when `value` holds a none or nests past the depth limit.
OwnedPlist plistFromValue(const Value& value, size_t depth) {
    // Refusing past the depth limit keeps this recursion, and libplist's when it later frees the
    // tree, within the same bound that reading enforces.
    if (depth > maximumPropertyListDepth)
        return nullptr;
    switch (value.kind()) {
        case Value::Kind::kNone:
            // A none has no property list form, so the whole conversion fails and
            // writePropertyListFile returns false.
            return nullptr;
        case Value::Kind::kBoolean:
            return OwnedPlist(plist_new_bool(*value.asBoolean() ? 1 : 0));
        case Value::Kind::kInteger:
            // Negative integers travel as their two's-complement bits, which valueFromPlist casts
            // back.
            return OwnedPlist(plist_new_uint(static_cast<uint64_t>(*value.asInteger())));
        case Value::Kind::kReal32:
            // A real32 is widened to double, the only real kind the file holds.
            return OwnedPlist(plist_new_real(*value.asReal32()));
        case Value::Kind::kReal64:
            return OwnedPlist(plist_new_real(*value.asReal64()));
        case Value::Kind::kString:
            return OwnedPlist(plist_new_string(value.asString()->c_str()));
        case Value::Kind::kData: {
            const Data& data = *value.asData();
            return OwnedPlist(
                plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
        }
        case Value::Kind::kDate:
            return OwnedPlist(newDate(*value.asDate()));
        case Value::Kind::kArray: {
            OwnedPlist array(plist_new_array());
            for (const Value& element : *value.asArray()) {
                OwnedPlist item = plistFromValue(element, depth + 1);
                // One element that cannot be stored fails the whole array; OwnedPlist frees the
                // part already built.
                if (!item)
                    return nullptr;
                // release hands the child to the array, so only the array frees it from here on.
                plist_array_append_item(array.get(), item.release());
            }
            return array;
        }
        case Value::Kind::kDictionary: {
            OwnedPlist dictionary(plist_new_dict());
            for (const auto& [key, element] : *value.asDictionary()) {
                OwnedPlist item = plistFromValue(element, depth + 1);
                if (!item)
                    return nullptr;
                // As with arrays, the dictionary takes ownership of the child; the key is passed
                // as a C string.
                plist_dict_set_item(dictionary.get(), key.c_str(), item.release());
            }
            return dictionary;
        }
    }
    // Reached only for a kind outside the enumerators handled above.
    return nullptr;
}

// Writes `bytes` into the file at `path`, made or emptied first; the system's
// reason when it cannot.
std::optional<std::string> writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Cleared so that a failure which leaves errno unset does not report a stale reason.
    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return std::strerror(errno);
    // A full disk may show only as the file closes and its last bytes go out.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Saved before fclose, which may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (written && closed)
        return std::nullopt;
    // When the write failed, its own reason is reported; a close failure alone reports what fclose
    // left in errno.
    return std::strerror(written ? errno : writeError);
}

// Reports the failure and yields false, so callers can do both in one return statement.
bool failedToWrite(const std::filesystem::path& path, const std::string& reason) {
    reportFileWriteFailure(path, reason);
    return false;
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    if (const std::optional<std::string> reason = writeBytes(path, bytes))
        return failedToWrite(path, *reason);
    return true;
}

// A failure is told for `path`, the file the writer asked for, whichever of
// the two files met it.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A path with no file name, such as one ending in a separator, fails without a report.
    if (!path.has_filename())
        return false;
    if (const std::error_code error = writeAtomically(path, bytes))
        return failedToWrite(path, error.message());
    return true;
}

}  // namespace

// The limits are checked before libplist sees the bytes: empty input, input over the size limit
// and input that nests too deep or expands to too many objects are refused outright. The 64 MiB
// size bound also keeps the cast to uint32_t below exact.
std::optional<Value> parsePropertyList(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maximumPropertyListFileSize ||
        !isWithinPropertyListLimits(bytes)) {
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    const OwnedPlist root(raw);
    // raw stays null when the bytes parse as neither XML nor binary.
    if (!root)
        return std::nullopt;
    return valueFromPlist(root.get());
}

std::optional<std::string> serializePropertyList(const Value& value) {
    const OwnedPlist root = plistFromValue(value, 0);
    if (!root)
        return std::nullopt;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml)
        return std::nullopt;
    std::string text(xml, length);
    // The XML buffer belongs to libplist and is released right after it is copied.
    plist_to_xml_free(xml);
    return text;
}

// The error_code overload keeps a missing or inaccessible path from throwing; directories and
// other non-regular files are refused.
std::optional<Value> readPropertyListFile(const std::filesystem::path& hostPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(hostPath, error))
        return std::nullopt;
    // The size is taken from the file opened: an atomic write can put another
    // file at the path between a look at the path and the opening, and the
    // size of one with the bytes of the other is neither.
    std::ifstream in(hostPath, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // Opened at the end, so the read position is the file's size.
    const std::streamoff size = in.tellg();
    // An empty file or one over the size limit is refused before any byte is read.
    if (size <= 0 || static_cast<std::uint64_t>(size) > maximumPropertyListFileSize)
        return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // If the file yields fewer bytes than its size, only the bytes read are parsed.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return parsePropertyList(bytes);
}

std::optional<Dictionary> readDictionaryFile(const std::filesystem::path& hostPath) {
    std::optional<Value> value = readPropertyListFile(hostPath);
    if (!value || !value->isDictionary())
        return std::nullopt;
    // The dictionary is moved out of the temporary Value rather than copied.
    return std::move(*value->asDictionary());
}

bool writePropertyListFile(const Value& value,
                           const std::filesystem::path& hostPath,
                           bool atomically) {
    const std::optional<std::string> xml = serializePropertyList(value);
    if (!xml)
        return false;
    // Both write paths report their own failures; a value that cannot be serialized fails earlier,
    // without a report.
    return atomically ? writeFileAtomically(hostPath, *xml) : writeFile(hostPath, *xml);
}

}  // namespace foundation
