#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

// Property lists in files, as NSPropertyListSerialization and the
// -initWithContentsOfFile: / -writeToFile:atomically: family handle them.
// Reals read back as real64 (files store doubles); a real32 is written with
// its value. Dates keep what the format keeps (whole seconds in XML). None
// cannot be stored: writing a value that holds one fails.

// The object that XML or binary `bytes` hold; nullopt for anything else,
// including lists nested or repeated past the limits in PropertyListLimits.h.
std::optional<Value> parsePropertyList(std::string_view bytes);

// `value` as an XML property list; nullopt when it holds a none.
std::optional<std::string> serializePropertyList(const Value& value);

// The object in the file; nullopt when the file is missing, unreadable or
// not a property list.
std::optional<Value> readPropertyListFile(const std::filesystem::path& hostPath);

// The dictionary in the file (+dictionaryWithContentsOfFile:); nullopt unless
// the file holds a property list whose top level is a dictionary.
std::optional<Dictionary> readDictionaryFile(const std::filesystem::path& hostPath);

// Writes `value` as XML. Atomically: into a new file in the same folder that
// then replaces the target, so readers see the old or the new content, never
// a part. False on any failure (a missing folder, a value with a none), in
// which case no temporary file is left behind.
bool writePropertyListFile(const Value& value,
                           const std::filesystem::path& hostPath,
                           bool atomically);

}  // namespace foundation
