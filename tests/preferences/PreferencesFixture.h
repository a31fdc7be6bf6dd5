#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Process.h"
#include "platform/foundation/Value.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/SettingsAppInput.h"
#include "preferences/QuilletPreferencesController.h"
#include "sim/Simulator.h"

namespace quillet {

// A device with the Settings app open at the system's root page; the test
// body runs inside the Settings app.
class PreferencesFixture : public ::testing::Test {
  protected:
    PreferencesFixture();
    ~PreferencesFixture() override;

  public:
    device::Device& device() { return simulator.device(); }
    std::shared_ptr<QuilletPreferencesController> page();
    // A row of the page with these properties, not among its specifiers.
    std::shared_ptr<settingsapp::PSSpecifier> row(foundation::Dictionary properties);

    // Property-list files by device path.
    void writeFile(std::string_view path, const foundation::Dictionary& content);
    std::optional<foundation::Dictionary> readFile(std::string_view path);

    // Makes the file look a day old, so that a later rewrite shows.
    void ageFile(std::string_view path);
    // Whether the file was written again since ageFile.
    bool rewrittenSinceAged(std::string_view path);
    // Whether another file took its place since ageFile, as an atomic write
    // does, so that no reader ever sees it half written.
    bool replacedSinceAged(std::string_view path);
    // The module manager, opened anew from the root page as a person does.
    void openModuleManager();

    // The log lines written since the last call.
    std::vector<std::string> takeLog();
    // The settings-changed notifications the Settings app received since the
    // last call, each with the settings file as it was on delivery.
    std::vector<std::optional<foundation::Dictionary>> takeNotifications();

    static constexpr const char* kSettingsFile =
        "/var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist";

    sim::Simulator simulator;
    settingsapp::SettingsAppInput input;
    std::unique_ptr<device::ProcessScope> scope;

  private:
    std::filesystem::file_time_type aged_;
    ino_t agedFile_ = 0;
    std::size_t seen_ = 0;
    std::shared_ptr<std::vector<std::optional<foundation::Dictionary>>> notifications_;
};

}  // namespace quillet
