#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "overlay/IndicatorView.h"

namespace quillet {

class QLEFavoritesExtensionSettingsController;

// A shortcut to the user's favourite apps: one launches at once, several
// open a row of them. The list comes from the Favorites file whenever an
// indicator is built for a row that is up or coming up.
class QLEFavoritesExtension : public IndicatorView {
  public:
    using AppIds = std::optional<std::vector<std::string>>;

    bool initWithFrame(uikit::Rect frame) override;
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
    // The favourites' bundle identifiers in the file's order; nothing until a
    // list was read.
    const AppIds& appIds() const { return appIds_; }
    void setAppIds(AppIds identifiers) { appIds_ = std::move(identifiers); }

    // A new Favorites settings page, in place of the base's page.
    static std::shared_ptr<QLEFavoritesExtensionSettingsController> settingsViewController();

  private:
    AppIds appIds_;
};

}  // namespace quillet
