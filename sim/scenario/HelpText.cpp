/*
 * Assembles the help text from five sections, each drawn from the tables the system uses: the
 * command table, the screen geometry of each model, the module names asked of the overlay's
 * classes, the settings page's property list, and the notification names. Every line is laid out
 * by entry(), which pads the left column to a fixed width. helpText gathers the module names
 * before the sections are joined, because modules() needs them.
 */
#include "sim/scenario/HelpText.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "overlay/IndicatorView.h"
#include "overlay/Notifications.h"
#include "overlay/OverlayClasses.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Classes.h"
#include "preferences/ModuleManager.h"
#include "preferences/QuilletPreferences.h"
#include "preferences/QuilletPreferencesController.h"
#include "sim/process/Installation.h"
#include "sim/scenario/CommandSyntax.h"

namespace sim {

namespace {

constexpr int kUsageWidth = 34;

std::string entry(const std::string& left, std::string_view right) {
    std::string line = "  " + left;
    // Pads the left side to column 34, or to one blank when it is that wide or wider: "wait S" (6
    // characters) gets 28 blanks, so summaries line up after the two-blank indent.
    line.append(left.size() < kUsageWidth ? kUsageWidth - left.size() : 1, ' ');
    return line + std::string(right) + "\n";
}

std::string joined(const foundation::Array& names, std::string_view separator) {
    std::string text;
    for (const foundation::Value& name : names)
        text += (text.empty() ? "" : std::string(separator)) + foundation::format("%@", {name});
    return text;
}

std::string commands() {
    std::string text =
        "commands (one a line; # starts a comment; a text with blanks in double "
        "quotes):\n";
    // model is not in the command table, so its line is written here, ahead of all the others.
    text += entry("model iphone8|iphonex", "the device model; first command only");
    for (const CommandSyntax& syntax : commandSyntaxes())
        text += entry(usageOf(syntax), syntax.summary);
    return text +
           "  expect log and no-log search the log lines after the one that the last\n"
           "  expect log that held found, from the start (boot's own lines too) when none\n"
           "  has; expect effect and no-effect search the system effects likewise\n";
}

std::string models() {
    std::string text = "models:\n";
    for (const device::ScreenModel model :
         {device::ScreenModel::iphone8, device::ScreenModel::iphonex}) {
        const device::ScreenGeometry geometry = device::geometryOf(model);
        char size[64];
        std::snprintf(size, sizeof size, "%.0fx%.0f points, ", geometry.width, geometry.height);
        text +=
            entry(std::string(device::nameOf(model)),
                  size + std::string(geometry.hasHomeButton
                                         ? "home button and fingerprint sensor"
                                         : "home indicator, no home button or fingerprint sensor"));
    }
    return text;
}

// The names the overlay's module classes give their indicators, asked of
// the classes in a process of a device of their own, made in no folder.
struct ModuleNames {
    foundation::Array offered;
    std::vector<std::string> shown;
};

ModuleNames moduleNames() {
    // offered comes from the module manager; shown is filled in the same order, so index i of both
    // describes one module.
    ModuleNames names{quillet::ModuleManager::offeredModules(), {}};
    // A device and a process of their own, with the UIKit and overlay classes registered in that
    // process's scope, let the module classes be allocated and asked their names; both end when
    // the function returns.
    device::Device device(device::DeviceOptions{"."});
    device::Process& process = device.launch("quillet-sim", "");
    device::ProcessScope scope(process);
    uikit::registerClasses(runtime::ClassTable::current());
    quillet::registerOverlayClasses(quillet::ModuleSet::library);
    for (const foundation::Value& name : names.offered) {
        const auto module =
            runtime::allocAs<quillet::IndicatorView>(foundation::format("QLE%@Extension", {name}));
        names.shown.push_back(module ? module->extensionName() : "");
    }
    return names;
}

std::string modules(const ModuleNames& names) {
    std::string text =
        "modules (as the \"modules\" setting names them, then as a row shows them "
        "and `expect row` takes them):\n";
    for (std::size_t index = 0; index < names.offered.size(); ++index) {
        const std::string name = foundation::format("%@", {names.offered[index]});
        const std::string& shown = names.shown[index];
        // A shown name with a blank is quoted, as a scenario must write it for expect row.
        text += entry(name, shown.find(' ') != std::string::npos ? "\"" + shown + "\"" : shown);
    }
    return text;
}

// The kind of value a row of the settings page stores.
std::string kindOf(const foundation::Dictionary& item, const std::string& actions) {
    // A row with no cell key, or with a cell class not listed below, counts as text; a missing min
    // or max shows as "?".
    const std::string cell =
        foundation::format("%@", {item.count("cell") ? item.at("cell") : foundation::Value()});
    if (cell == "PSSwitchCell")
        return "boolean";
    if (cell == "PSSliderCell") {
        const auto bound = [&](const char* key) {
            return item.count(key) ? foundation::format("%@", {item.at(key)}) : std::string("?");
        };
        return "number (the page's slider runs from " + bound("min") + " to " + bound("max") + ")";
    }
    if (cell == "PSLinkListCell")
        return "text, one of " + actions;
    return "text";
}

std::string settingsKeys() {
    std::string text =
        "settings keys (file set and expect setting take each; settings set the page's rows, "
        "all but modules):\n";
    text += entry("modules",
                  "list of module names (as above), in row order; not a row of the page: file "
                  "set or modules move writes it");
    const std::filesystem::path bundle =
        std::filesystem::path(quillet::preferencesBundleImage().installPath).parent_path();
    std::optional<foundation::Value> list;
    // A missing or unreadable property list is not an error here; the section then says the other
    // keys appear once the project is built.
    try {
        list = foundation::readPropertyListFile(deviceTreeFolder() / bundle.relative_path() /
                                                "QuilletPreferences.plist");
    } catch (const std::exception&) {
    }
    // Each step is checked: a root that is no dictionary, lacks items, or whose items are no array
    // gives nullptr.
    const foundation::Array* items =
        list && list->asDictionary() && list->asDictionary()->count("items")
            ? list->asDictionary()->at("items").asArray()
            : nullptr;
    if (!items)
        return text + "  (the others are listed once the project is built)\n";
    const std::string actions =
        joined(quillet::QuilletPreferencesController().gesturesDataSource(), ", ");
    for (const foundation::Value& item : *items) {
        const foundation::Dictionary* row = item.asDictionary();
        // Rows without a key are skipped.
        if (row && row->count("key"))
            text += entry(foundation::format("%@", {row->at("key")}), kindOf(*row, actions));
    }
    return text;
}

std::string notifications() {
    std::string text = "notifications the system listens for:\n";
    text += entry(std::string(quillet::kSettingsChangedNotification),
                  "Darwin: the settings changed, read them again (notify NAME posts it)");
    text += entry(std::string(quillet::kBackNotification),
                  "distributed, {bundleId}: that app goes back (the Back module posts it)");
    return text;
}

}  // namespace

std::string helpText() {
    const ModuleNames names = moduleNames();
    return commands() + models() + modules(names) + settingsKeys() + notifications();
}

}  // namespace sim
