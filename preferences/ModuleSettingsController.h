#pragma once

#include <string>

#include "platform/uikit/TableViewController.h"

namespace quillet {

// An empty settings page titled after a module. No page of the system opens
// it: a module's page comes from its class's settingsViewController.
class ModuleSettingsController : public uikit::TableViewController {
  public:
    ModuleSettingsController();
    ~ModuleSettingsController() override;

    // initWithModuleName:: the grouped style, titled "<name> Settings".
    bool initWithModuleName(const std::string& name);

    // Defines the class and its operations in the current process.
    static void registerClass();
};

}  // namespace quillet
