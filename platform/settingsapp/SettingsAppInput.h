#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/settingsapp/RowControl.h"
#include "platform/settingsapp/SettingsScreen.h"
#include "platform/uikit/IndexPath.h"

namespace device {
class Device;
class Process;
}  // namespace device

namespace uikit {
class ViewController;
}

namespace settingsapp {

class PSListController;

// What a person does in the Settings app and what it shows, for the simulator
// and tests. Each call acts inside the Settings app's process, then runs the
// device's events due at the present time. Rows are found on the page on top
// of the navigation stack, by their settings key or their label, or on any
// table page by their place. Without a running Settings app, inputs do
// nothing and answer false or nothing.
class SettingsAppInput {
  public:
    static constexpr const char* kProcessName = "Preferences";

    explicit SettingsAppInput(device::Device& device);

    // Taps the row labelled `label` in the list of settings, which opens the
    // page of that entry; first goes back to the list when another page is on
    // top. True when the entry's page is on top after.
    bool openEntry(std::string_view label);

    // What the getter of the row with settings key `key` answers; nothing
    // when the page has no such row.
    std::optional<foundation::Value> value(std::string_view key);
    // The control of the row with settings key `key` as it stands; nothing
    // when the page has no such row.
    std::optional<RowControl> control(std::string_view key);
    // Sets the row with settings key `key` to `value` as its control does it:
    // a slider's thumb is dragged to the value's number and let go; a switch
    // is flipped when its state differs from the value's truth; a list row's
    // choice whose value has the same text is chosen; any other row with a
    // setter stores the value as it is. False when there is no such row, no
    // such choice or no setter. A value is read as the control reads it (a
    // text by its number, anything by its truth); `control` tells which
    // values the control can show as they are.
    bool setValue(std::string_view key, const foundation::Value& value);
    // Taps the row labelled `label` (a button or a link).
    bool pressButton(std::string_view label);
    // Taps the row at `indexPath` of the page on top, as its table allows.
    bool tapRow(uikit::IndexPath indexPath);
    // Taps the first row of the page on top whose text is `text`, as its
    // table allows; false when no row shows that text.
    bool tapRowWithText(std::string_view text);
    // Drags the row at `from` of the page on top by its reorder control and
    // drops it at `to` (within one section counted after its removal); true
    // when the table moved it and told the page.
    bool dragRow(uikit::IndexPath from, uikit::IndexPath to);
    // Taps the navigation bar's right button of the page on top.
    bool pressRightBarButton();
    // Taps the action titled `title` of the presented alert or sheet.
    bool tapAlertAction(std::string_view title);

    SettingsScreen screen();

  private:
    device::Process* settingsApp() const;
    // Runs `action` inside the Settings app, then the events due; false
    // without a Settings app.
    bool act(const std::function<bool()>& action);

    device::Device& device_;
};

}  // namespace settingsapp
