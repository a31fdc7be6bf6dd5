/*
 * Finds and loads preference-loader entries. entrySpecifiers reads each .plist of the entry folder
 * in sorted name order and turns its entry dictionary into a specifier aimed at the given target.
 * loadBundle reads a bundle's Info.plist and passes its executable's device path to the image
 * loader. Device paths are mapped to host paths through the current device's file system. install
 * keeps one loader per process, which current() returns.
 */
#include "platform/settingsapp/PreferenceLoader.h"

#include <algorithm>
#include <filesystem>

#include "platform/device/Device.h"
#include "platform/device/ProcessLocal.h"
#include "platform/foundation/PropertyList.h"
#include "platform/settingsapp/PSSpecifier.h"

namespace settingsapp {

namespace {

const device::ProcessLocal<std::unique_ptr<PreferenceLoader>> processLoader;

const foundation::FileSystem& files() {
    return device::Device::current().fileSystem();
}

// The names of the property lists in a device folder, sorted.
std::vector<std::string> propertyListsIn(std::string_view folder) {
    std::vector<std::string> names;
    // With the error_code overload, a missing or unreadable folder ends the loop at once instead
    // of throwing, so it yields no entries.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(files().hostPath(folder), error)) {
        if (entry.path().extension() == ".plist")
            names.push_back(entry.path().filename().string());
    }
    // Sorting fixes the order, which directory iteration leaves unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::string textOf(const foundation::Value& value) {
    const std::string* text = value.asString();
    return text ? *text : std::string();
}

// A name that stays one file name inside its folder.
bool isPlainName(std::string_view name) {
    // Refuses names such as "..", "a/b" or an empty one, so the joined path stays directly inside
    // its folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

PreferenceLoader::PreferenceLoader(substrate::Loader imageLoader)
    : imageLoader_(std::move(imageLoader)) {}

void PreferenceLoader::install(substrate::Loader imageLoader) {
    processLoader.get() = std::make_unique<PreferenceLoader>(std::move(imageLoader));
}

const PreferenceLoader* PreferenceLoader::current() {
    return processLoader.get().get();
}

std::vector<std::shared_ptr<PSSpecifier>> PreferenceLoader::entrySpecifiers(
    const runtime::Id& target) const {
    std::vector<std::shared_ptr<PSSpecifier>> specifiers;
    for (const std::string& name : propertyListsIn(kEntryFolder)) {
        const std::string path = std::string(kEntryFolder) + "/" + name;
        std::optional<foundation::Dictionary> list =
            foundation::readDictionaryFile(files().hostPath(path));
        // An unreadable file becomes an empty dictionary whose "entry" is none, so that file is
        // skipped.
        const foundation::Value entries(list ? std::move(*list) : foundation::Dictionary());
        if (const foundation::Dictionary* entry = entries["entry"].asDictionary())
            specifiers.push_back(PSSpecifier::fromItem(*entry, target));
    }
    return specifiers;
}

std::optional<LoadedBundle> PreferenceLoader::loadBundle(std::string_view name) const {
    if (!isPlainName(name))
        return std::nullopt;
    const std::string path = std::string(kBundleFolder) + "/" + std::string(name) + ".bundle";
    const std::optional<foundation::Dictionary> info =
        foundation::readDictionaryFile(files().hostPath(path + "/Info.plist"));
    if (!info)
        return std::nullopt;
    const foundation::Value information(*info);
    const std::string executable = textOf(information["CFBundleExecutable"]);
    // For name "Foo" with executable "Foo", the image loaded is
    // /Library/PreferenceBundles/Foo.bundle/Foo. A failed load yields nothing.
    if (!isPlainName(executable) || !imageLoader_.load(path + "/" + executable))
        return std::nullopt;
    return LoadedBundle{path, textOf(information["NSPrincipalClass"])};
}

}  // namespace settingsapp
