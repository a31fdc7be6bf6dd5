/*
 * Backs the module list page. The offered modules are sorted by name and split into the stored
 * enabled list and the rest. Each row's text and icon come from a module view made for that cell
 * alone, of the class the name selects, and a selected row pushes that class's own settings page.
 * storeEnabledList writes the enabled list into a fresh read of the settings file, and the
 * specifier accessors go through SpecifierFile without announcing.
 */
#include "preferences/ModuleManager.h"

#include <algorithm>

#include "overlay/IndicatorView.h"
#include "overlay/Notifications.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringCompare.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TableViewCell.h"
#include "preferences/SpecifierFile.h"

namespace quillet {

namespace {

// The modules the page offers.
const char* const kOfferedModules[] = {"Back",      "Switcher",   "Home",        "QuickSwitch",
                                       "Respring",  "ScreenShot", "Lock",        "Search",
                                       "Favorites", "KillApp",    "ToggleTouch", "LastApp"};

// Maps a module name to a runtime class by name: "Back" selects "QLEBackExtension", and a name
// with no such class gives null.
runtime::Class* moduleClass(const foundation::Value& name) {
    return runtime::classNamed(foundation::format("QLE%@Extension", {name}));
}

// What a module's row shows: a module view of its class, made with the empty
// frame; nothing for a name that selects no module class.
std::shared_ptr<IndicatorView> moduleView(const foundation::Value& name) {
    runtime::Class* cls = moduleClass(name);
    auto view = std::dynamic_pointer_cast<IndicatorView>(cls ? cls->alloc() : nullptr);
    // A class whose instances are not indicator views, or whose initialiser fails, also yields
    // null.
    return view && view->initWithFrame({}) ? view : nullptr;
}

}  // namespace

foundation::Array ModuleManager::offeredModules() {
    return foundation::Array(std::begin(kOfferedModules), std::end(kOfferedModules));
}

ModuleManager::ModuleManager() = default;

ModuleManager::~ModuleManager() = default;

void ModuleManager::viewDidLoad() {
    EnabledListController::viewDidLoad();
    setTitle("Manage Modules");
    prepareEditingTable();
    allModules_ = offeredModules();
    // Sorted with the localized, case-insensitive comparison; each entry is taken as a string.
    std::sort(allModules_.begin(), allModules_.end(), [](const auto& a, const auto& b) {
        return foundation::localizedCaseInsensitiveCompare(*a.asString(), *b.asString()) < 0;
    });
    // The enabled list keeps the stored order; the disabled list is what the sorted offer has that
    // the stored list lacks, so it stays in name order.
    enabledList() = storedList(QLEWindow::getSettings(), "modules");
    device::log(foundation::format("[QLE] EM: %@", {enabledList()}));
    disabledList() = entriesNotIn(allModules_, enabledList());
}

std::optional<std::string> ModuleManager::titleForHeaderInSection(uikit::TableView&, int section) {
    // Any section other than 0 is titled as the disabled one.
    return section == 0 ? "Enabled Modules" : "Disabled Modules";
}

std::shared_ptr<uikit::TableViewCell> ModuleManager::cellForRowAtIndexPath(
    uikit::TableView& tableView,
    uikit::IndexPath indexPath) {
    std::shared_ptr<uikit::TableViewCell> cell =
        reusableCell(tableView, uikit::TableViewCellSelectionStyle::standard);
    // A null entry gives a cell with empty text, no image and no detail.
    const foundation::Value* name = entryAt(indexPath);
    const std::shared_ptr<IndicatorView> view = name ? moduleView(*name) : nullptr;
    // Every line is set, so a reused cell keeps nothing of the module it
    // showed before.
    cell->textLabel()->setText(view ? view->extensionName() : std::string());
    cell->imageView()->setImage(view && view->imgView() ? view->imgView()->image() : nullptr);
    // The description is asked for through the runtime, and only when the view answers it.
    cell->detailTextLabel()->setText(view && view->respondsToSelector("descriptionText")
                                         ? runtime::msgSend<std::string>(view, "descriptionText")
                                         : std::string());
    return cell;
}

void ModuleManager::didSelectRowAtIndexPath(uikit::TableView&, uikit::IndexPath indexPath) {
    const foundation::Value* name = entryAt(indexPath);
    runtime::Class* cls = name ? moduleClass(*name) : nullptr;
    // Nothing happens for a row whose class is missing or has no settingsViewController.
    if (!cls || !cls->respondsToSelector("settingsViewController"))
        return;
    auto page = std::dynamic_pointer_cast<uikit::ViewController>(
        runtime::msgSendToClass<runtime::Id>(cls, "settingsViewController"));
    // Without a navigation controller the page is made but not shown.
    if (const std::shared_ptr<uikit::NavigationController> navigation = navigationController())
        navigation->pushViewController(page, true);
}

foundation::Value ModuleManager::getValueForSpecifier(
    const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
    return SpecifierFile::readValue(specifier);
}

void ModuleManager::setValue(foundation::Value value,
                             const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
    // false here, where the root page passes true, so writes from this page are not announced.
    SpecifierFile::writeValue(value, specifier, false);
}

std::optional<foundation::Dictionary> ModuleManager::initDictionaryWithFile(std::string& file) {
    return SpecifierFile::initDictionaryWithFile(file);
}

void ModuleManager::storeEnabledList() {
    // Read afresh, so that keys other pages wrote meanwhile survive.
    if (QLEWindow::Settings settings = QLEWindow::getSettings()) {
        (*settings)["modules"] = enabledList();
        // The settings path is turned into a host path through the current device's file system
        // before writing.
        foundation::writePropertyListFile(
            *settings, device::Device::current().fileSystem().hostPath(QLEWindow::settingsPath()),
            true);
    }
    // Posted even when the file could not be read and nothing was written.
    postSettingsChanged();
}

void ModuleManager::registerClass() {
    using runtime::implementationOf;
    // The runtime name "ModuleManager" is what the root page looks up to open this page.
    runtime::Class& cls = runtime::ClassTable::current().define(
        "ModuleManager", "UITableViewController", runtime::factoryOf<ModuleManager>());
    // The base controller's operations first, then the two value accessors under their selector
    // names.
    addMethods(cls);
    cls.setMethod("getValueForSpecifier:", implementationOf(&ModuleManager::getValueForSpecifier));
    cls.setMethod("setValue:forSpecifier:", implementationOf(&ModuleManager::setValue));
}

}  // namespace quillet
