#pragma once

#include <memory>
#include <optional>
#include <string>

#include "overlay/EnabledListController.h"
#include "platform/foundation/Value.h"

namespace settingsapp {
class PSSpecifier;
}

namespace quillet {

// The "Manage Modules" page: the enabled modules in row order, then the
// other offered modules in name order. Each move stores the enabled list as
// the setting "modules" in a fresh read of the settings file and tells the
// running library; tapping a row opens that module's own settings page. The
// page keeps no copy of the settings and no module views.
class ModuleManager : public EnabledListController {
  public:
    ModuleManager();
    ~ModuleManager() override;

    // Builds the lists from the settings file as it is now; writes nothing.
    void viewDidLoad() override;

    std::optional<std::string> titleForHeaderInSection(uikit::TableView& tableView,
                                                       int section) override;
    // The module's display name, icon and description, from a module view
    // made for the cell alone; nothing for a name that selects no class.
    std::shared_ptr<uikit::TableViewCell> cellForRowAtIndexPath(
        uikit::TableView& tableView,
        uikit::IndexPath indexPath) override;
    // Pushes the settings page of the row's module class, when there is one.
    void didSelectRowAtIndexPath(uikit::TableView& tableView, uikit::IndexPath indexPath) override;

    // The modules the page offers, in the order they are defined.
    static foundation::Array offeredModules();

    const foundation::Array& allModules() const { return allModules_; }
    void setAllModules(foundation::Array modules) { allModules_ = std::move(modules); }
    const foundation::Array& enabledModules() const { return enabledList(); }
    void setEnabledModules(foundation::Array modules) { enabledList() = std::move(modules); }
    const foundation::Array& disabledModules() const { return disabledList(); }
    void setDisabledModules(foundation::Array modules) { disabledList() = std::move(modules); }

    // The root page's value accessors without its reserved keys; the setter
    // announces nothing.
    foundation::Value getValueForSpecifier(
        const std::shared_ptr<settingsapp::PSSpecifier>& specifier);
    void setValue(foundation::Value value,
                  const std::shared_ptr<settingsapp::PSSpecifier>& specifier);
    std::optional<foundation::Dictionary> initDictionaryWithFile(std::string& file);

    // Defines the class and its operations in the current process.
    static void registerClass();

  protected:
    void storeEnabledList() override;

  private:
    foundation::Array allModules_;
};

}  // namespace quillet
