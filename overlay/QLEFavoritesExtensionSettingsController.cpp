/*
 * The Favorites settings page loads the visible apps in title order and the stored favourites, and
 * splits them into an enabled and a disabled list for the editing table that the base class
 * manages. Each row shows an AppList icon and the app's display name. When the base asks to store,
 * the whole settings dictionary is rewritten with the new enabled list, and a settings-changed
 * notification goes out. registerClass defines the page as a table view controller subclass.
 */
#include "overlay/QLEFavoritesExtensionSettingsController.h"

#include "overlay/Notifications.h"
#include "platform/applist/ALApplicationList.h"
#include "platform/device/Device.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TableViewCell.h"

namespace quillet {

namespace {

// AppList's small icons.
constexpr double kIconSize = 29;

// The Favorites file, formed from the per-module folder and the module's name.
std::string favoritesPath() {
    return moduleSettingsPath("Favorites");
}

}  // namespace

QLEFavoritesExtensionSettingsController::QLEFavoritesExtensionSettingsController() = default;

QLEFavoritesExtensionSettingsController::~QLEFavoritesExtensionSettingsController() = default;

void QLEFavoritesExtensionSettingsController::viewDidLoad() {
    // The base's load runs first, and the editing table is prepared before any list is filled.
    EnabledListController::viewDidLoad();
    setTitle("Favorites Settings");
    prepareEditingTable();
    applications_ = applist::ALApplicationList::sharedApplicationList();
    std::vector<std::string> titleSorted;
    applications_->applicationsFilteredUsingPredicate(nullptr, true, &titleSorted);
    // allApps_ keeps the title-sorted identifiers as an array of values for the list helpers.
    allApps_ = foundation::Array(titleSorted.begin(), titleSorted.end());
    // settings_ is nothing when the file exists but holds no dictionary.
    settings_ = initDictionaryWithFile(favoritesPath());
    enabledList() = storedList(settings_, "enabledApps");
    // The disabled list is every app not enabled; for example, apps [A, B, C] with favourites [C]
    // give [A, B].
    disabledList() = entriesNotIn(allApps_, enabledList());
}

std::optional<std::string> QLEFavoritesExtensionSettingsController::titleForHeaderInSection(
    uikit::TableView&,
    int section) {
    // Any section other than 0 is titled as the disabled one.
    return section == 0 ? "Enabled Apps" : "Disabled Apps";
}

std::shared_ptr<uikit::TableViewCell>
QLEFavoritesExtensionSettingsController::cellForRowAtIndexPath(uikit::TableView& tableView,
                                                               uikit::IndexPath indexPath) {
    std::shared_ptr<uikit::TableViewCell> cell =
        reusableCell(tableView, uikit::TableViewCellSelectionStyle::none);
    const foundation::Value* entry = entryAt(indexPath);
    // Before the page has loaded there is no list to ask, as on the platform.
    const std::string* identifier = entry && applications_ ? entry->asString() : nullptr;
    // An app AppList does not know (or an entry that names none) shows
    // nothing, also in a cell that showed another app before.
    cell->imageView()->setImage(identifier ? applications_->iconOfSize(kIconSize, *identifier)
                                           : nullptr);
    const foundation::Value name =
        identifier ? applications_->valueForKey("displayName", *identifier) : foundation::Value();
    // A display name that is not text leaves the detail line empty.
    cell->detailTextLabel()->setText(name.asString() ? *name.asString() : std::string());
    return cell;
}

std::optional<foundation::Dictionary>
QLEFavoritesExtensionSettingsController::initDictionaryWithFile(const std::string& path) {
    const foundation::FileSystem& files = device::Device::current().fileSystem();
    // An existing file that holds no dictionary gives nothing rather than a fresh dictionary, so
    // storeEnabledList later skips the write.
    if (files.exists(path)) {
        device::log("[QLE] extension plist exists");
        return foundation::readDictionaryFile(files.hostPath(path));
    }
    device::log("[QLE] creating new dict");
    return foundation::Dictionary{{"enabledApps", foundation::Array()}};
}

void QLEFavoritesExtensionSettingsController::storeEnabledList() {
    const std::string path = favoritesPath();
    // With no dictionary the write is skipped, but the log and the notification still happen.
    if (settings_) {
        (*settings_)["enabledApps"] = enabledList();
        // The whole dictionary is written, so any keys besides "enabledApps" that were read at
        // load are kept.
        foundation::writePropertyListFile(
            *settings_, device::Device::current().fileSystem().hostPath(path), true);
    }
    device::log(
        foundation::format("[QLE] wrote settings: %@",
                           {settings_ ? foundation::Value(*settings_) : foundation::Value()}));
    postSettingsChanged();
}

void QLEFavoritesExtensionSettingsController::registerClass() {
    runtime::Class& cls = runtime::ClassTable::current().define(
        "QLEFavoritesExtensionSettingsController", "UITableViewController",
        runtime::factoryOf<QLEFavoritesExtensionSettingsController>());
    // addMethods binds the page's operations to the newly defined class.
    addMethods(cls);
}

}  // namespace quillet
