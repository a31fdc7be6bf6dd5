#pragma once

#include "platform/settingsapp/PSListController.h"

namespace settingsapp {

// The Settings app's list of settings: one group with a link row for each
// preference-loader entry.
class SettingsListController : public PSListController {
  public:
    SettingsListController();
    ~SettingsListController() override;

    Specifiers specifiers() override;
};

}  // namespace settingsapp
