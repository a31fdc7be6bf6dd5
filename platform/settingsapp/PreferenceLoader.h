#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/substrate/Loader.h"

namespace settingsapp {

class PSSpecifier;

// A settings bundle that the preference loader has loaded.
struct LoadedBundle {
    // The device path of the bundle's folder.
    std::string path;
    // Its Info.plist's NSPrincipalClass; empty when it names none.
    std::string principalClass;
};

// The preference loader of the Settings app: it lists the entries that
// packages install under its folder, one row each in the Settings app's list,
// and loads the bundle an entry names when its page is opened.
class PreferenceLoader {
  public:
    static constexpr std::string_view kEntryFolder = "/Library/PreferenceLoader/Preferences";
    static constexpr std::string_view kBundleFolder = "/Library/PreferenceBundles";

    explicit PreferenceLoader(substrate::Loader imageLoader);

    // Makes this the current process's preference loader.
    static void install(substrate::Loader imageLoader);
    // Nothing outside the Settings app.
    static const PreferenceLoader* current();

    // One specifier per entry file ({ entry = { cell; label; bundle; detail;
    // ... }; }), in file-name order, each with the entry's keys as its
    // properties. A file without an entry dictionary is passed over.
    std::vector<std::shared_ptr<PSSpecifier>> entrySpecifiers(const runtime::Id& target) const;

    // Loads the executable of bundle NAME ("/Library/PreferenceBundles/
    // NAME.bundle", its Info.plist's CFBundleExecutable) into the current
    // process. Nothing when the bundle, its Info.plist or its image is
    // missing.
    std::optional<LoadedBundle> loadBundle(std::string_view name) const;

  private:
    substrate::Loader imageLoader_;
};

}  // namespace settingsapp
