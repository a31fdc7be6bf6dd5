/*
 * Loads a settings row's property-list file to read or write the value under the row's `key`. The
 * file is named by the row's `defaults`. Both directions go through initDictionaryWithFile and
 * reload the file each time, so a write always starts from what is on disk.
 */
#include "preferences/SpecifierFile.h"

#include "overlay/Notifications.h"
#include "platform/device/Device.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/settingsapp/PSSpecifier.h"

namespace quillet {

namespace {

constexpr const char* kPreferencesFolder = "/var/mobile/Library/Preferences";

const foundation::Value& propertyOf(const std::shared_ptr<settingsapp::PSSpecifier>& specifier,
                                    std::string_view name) {
    // A null row has no properties, so this one static empty value keeps the returned reference
    // valid after the call.
    static const foundation::Value none;
    return specifier ? specifier->propertyForKey(name) : none;
}

}  // namespace

std::optional<foundation::Dictionary> SpecifierFile::initDictionaryWithFile(std::string& file) {
    // A `defaults` of "settings" becomes /var/mobile/Library/Preferences/settings.plist.
    // "/tmp/settings" becomes "/tmp/settings.plist".
    file = file.starts_with("/") ? foundation::format("%@.plist", {file})
                                 : foundation::format("%@/%@.plist", {kPreferencesFolder, file});
    const foundation::FileSystem& files = device::Device::current().fileSystem();
    // A missing file reads as an empty dictionary, so the first write to a row creates the file
    // holding just that key.
    if (!files.exists(file))
        return foundation::Dictionary();
    return foundation::readDictionaryFile(files.hostPath(file));
}

foundation::Value SpecifierFile::readValue(
    const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
    const std::string* defaults = propertyOf(specifier, "defaults").asString();
    if (!defaults)
        return {};
    const foundation::Value& key = propertyOf(specifier, "key");
    std::string path = *defaults;
    std::optional<foundation::Dictionary> content = initDictionaryWithFile(path);
    // A file that holds no dictionary is read as an empty one, so the key is logged as not found
    // instead of failing.
    const foundation::Value settings(content ? std::move(*content) : foundation::Dictionary());
    const std::string* name = key.asString();
    const foundation::Value& stored = name ? settings[*name] : foundation::Value();
    if (stored.isNone()) {
        device::log(foundation::format("key '%@' not found in plist '%@'", {key, path}));
        return {};
    }
    // Any stored kind comes back formatted as text, so a caller always receives a string value.
    const std::string text = foundation::format("%@", {stored});
    device::log(
        foundation::format("read key '%@' with value '%@' from plist '%@'", {key, text, path}));
    return foundation::Value(text);
}

void SpecifierFile::writeValue(const foundation::Value& value,
                               const std::shared_ptr<settingsapp::PSSpecifier>& specifier,
                               bool announce) {
    const std::string* key = propertyOf(specifier, "key").asString();
    const std::string* defaults = propertyOf(specifier, "defaults").asString();
    // A row without a key has nowhere to store its value.
    if (!key || !defaults)
        return;
    std::string path = *defaults;
    // When the file holds something other than a dictionary, nothing is written and that file is
    // left as it is. The notification and the log below still follow.
    if (std::optional<foundation::Dictionary> settings = initDictionaryWithFile(path)) {
        (*settings)[*key] = value;
        foundation::writePropertyListFile(foundation::Value(std::move(*settings)),
                                          device::Device::current().fileSystem().hostPath(path),
                                          true);
    }
    // Posting after the write lets a listener that rereads the file find the new value already
    // there.
    if (announce)
        postSettingsChanged();
    device::log(
        foundation::format("saved key '%@' with value '%@' to plist '%@'", {*key, value, path}));
}

}  // namespace quillet
