#pragma once

#include <memory>
#include <optional>
#include <string>

#include "overlay/EnabledListController.h"
#include "platform/foundation/Value.h"

namespace applist {
class ALApplicationList;
}

namespace quillet {

// The Favorites module's settings page, where the user chooses the apps the
// module offers and their order: the favourites in their stored order, then
// every other visible app in title order. Each move writes the Favorites file
// whole and tells the running library. Tapping a row does nothing.
class QLEFavoritesExtensionSettingsController : public EnabledListController {
  public:
    QLEFavoritesExtensionSettingsController();
    ~QLEFavoritesExtensionSettingsController() override;

    // Reads the Favorites file and the visible apps; writes nothing.
    void viewDidLoad() override;

    std::optional<std::string> titleForHeaderInSection(uikit::TableView& tableView,
                                                       int section) override;
    // The app's icon and, on the detail line, its display name; the title
    // line stays empty.
    std::shared_ptr<uikit::TableViewCell> cellForRowAtIndexPath(
        uikit::TableView& tableView,
        uikit::IndexPath indexPath) override;

    // initDictionaryWithFile:asMutable:: the file's dictionary, nothing when
    // it holds none; a new one with an empty "enabledApps" list when there is
    // no file. The caller owns its copy, so no kind needs choosing.
    std::optional<foundation::Dictionary> initDictionaryWithFile(const std::string& path);

    const std::optional<foundation::Dictionary>& settings() const { return settings_; }
    const foundation::Array& allApps() const { return allApps_; }
    const foundation::Array& enabledApps() const { return enabledList(); }
    const foundation::Array& disabledApps() const { return disabledList(); }

    // Defines the class in the current process.
    static void registerClass();

  protected:
    // Writes the dictionary read at load with the enabled list under
    // "enabledApps", logs it and notifies, whether or not the write succeeds.
    void storeEnabledList() override;

  private:
    std::optional<foundation::Dictionary> settings_;
    std::shared_ptr<applist::ALApplicationList> applications_;
    foundation::Array allApps_;
};

}  // namespace quillet
