#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace settingsapp {
class PSSpecifier;
}

namespace quillet {

// A row's stored value as the settings bundle's pages read and write it: in
// the property-list file that the row's `defaults` names, under its `key`.
// Nothing is kept: a read loads the file, a write loads it, changes the one
// key and writes it whole.
class SpecifierFile {
  public:
    // initDictionaryWithFile:asMutable:: the dictionary in the file that
    // `file` names (an absolute path, or a name in the preferences folder,
    // both without ".plist"); `file` becomes the full path. Empty when no file
    // is there; nothing when the file holds no dictionary. The caller owns its
    // copy, so a reader and a writer need no different kinds.
    static std::optional<foundation::Dictionary> initDictionaryWithFile(std::string& file);

    // The row's stored value as text, logged as read; nothing, logged as not
    // found, when nothing is stored; nothing, unlogged, for a row without
    // `defaults`.
    static foundation::Value readValue(const std::shared_ptr<settingsapp::PSSpecifier>& specifier);

    // Stores `value`, unchanged in kind, under the row's key and writes the
    // file atomically without looking at the result; then, when `announce`,
    // posts the settings-changed notification; then logs the value as saved.
    // A file that holds no dictionary is left as it is, but the rest follows.
    // A row without `key` or `defaults` stores, posts and logs nothing.
    static void writeValue(const foundation::Value& value,
                           const std::shared_ptr<settingsapp::PSSpecifier>& specifier,
                           bool announce);
};

}  // namespace quillet
