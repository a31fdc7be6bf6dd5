/*
 * The Favorites module reads its app list from its settings file when it is built while the
 * overlay window shows or is presenting. On a tap it launches a single favourite at once, or
 * presents a row of them followed by Cancel. Its settings page is created through the runtime by
 * class name.
 */
#include "overlay/QLEFavoritesExtension.h"

#include "overlay/Notifications.h"
#include "overlay/QLEFavoritesExtensionSettingsController.h"
#include "overlay/QLEWindow.h"
#include "overlay/SubActions.h"
#include "overlay/SystemActions.h"
#include "platform/device/Device.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"

namespace quillet {

namespace {

// The file's "enabledApps"; nothing when the file, the key or the list is
// missing. Entries that are not text name no app and are left out.
QLEFavoritesExtension::AppIds readFavorites(const std::string& path) {
    // The path is mapped to a host path before reading.
    const std::optional<foundation::Dictionary> file =
        foundation::readDictionaryFile(device::Device::current().fileSystem().hostPath(path));
    if (!file)
        return std::nullopt;
    const auto found = file->find("enabledApps");
    // A value under "enabledApps" that is not an array counts as missing, just like an absent key.
    const foundation::Array* enabled = found != file->end() ? found->second.asArray() : nullptr;
    if (!enabled)
        return std::nullopt;
    std::vector<std::string> identifiers;
    // For example, ["a", 3, "b"] gives ["a", "b"].
    for (const foundation::Value& entry : *enabled) {
        if (const std::string* identifier = entry.asString())
            identifiers.push_back(*identifier);
    }
    return identifiers;
}

}  // namespace

bool QLEFavoritesExtension::initWithFrame(uikit::Rect frame) {
    if (!IndicatorView::initWithFrame(frame))
        return false;
    // Asking makes the window where there is none yet, as in the Settings app.
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    // When there is no window, or it neither shows nor presents, no file is read and appIds_ is
    // left as it was, so a tap on a fresh indicator does nothing beyond the base step; the build
    // still counts as a success.
    if (!window || (!window->isShowing() && !window->isPresenting()))
        return true;
    // Reads the file named after this module's extensionName, that is "Favorites.plist" in the
    // module folder.
    appIds_ = readFavorites(moduleSettingsPath(extensionName()));
    // A single favourite replaces the star with that app's icon; none or several keep the star.
    if (appIds_ && appIds_->size() == 1)
        imgView()->setImage(applicationIcon(appIds_->front()));
    return true;
}

std::string QLEFavoritesExtension::iconName() const {
    return "star";
}

std::string QLEFavoritesExtension::extensionName() const {
    return "Favorites";
}

std::string QLEFavoritesExtension::descriptionText() const {
    return "Shortcut to your favorite app(s), tap to configure";
}

void QLEFavoritesExtension::performAction() {
    IndicatorView::performAction();
    // An unread or empty list makes the tap stop after the base step.
    if (!appIds_ || appIds_->empty())
        return;
    if (appIds_->size() == 1) {
        launchApplication(appIds_->front());
        return;
    }
    // With three favourites, for example, the row holds four entries: one per app in file order,
    // each using launchAppThenPopBlock, and Cancel last.
    std::vector<QLEWindow::RowEntry> entries;
    for (const std::string& identifier : *appIds_)
        entries.push_back(appAction(identifier, launchAppThenPopBlock));
    entries.push_back(cancelAction());
    presentSubActions(entries);
}

std::shared_ptr<QLEFavoritesExtensionSettingsController>
QLEFavoritesExtension::settingsViewController() {
    // The page is made by class name through the runtime, and init runs before it is handed out.
    auto page = runtime::allocAsOrMake<QLEFavoritesExtensionSettingsController>(
        "QLEFavoritesExtensionSettingsController");
    page->init();
    return page;
}

}  // namespace quillet
