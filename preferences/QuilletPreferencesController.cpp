/*
 * Runs the root settings page: a Help button in the navigation bar, alerts for help and module
 * requests, a module page looked up by runtime name and pushed, a sorted gesture list ending in
 * "Do Nothing", outside links, and a specifier list loaded once from the "QuilletPreferences"
 * plist. registerClass maps these members to selector names on the runtime class.
 */
#include "preferences/QuilletPreferencesController.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/StringCompare.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/uikit/AlertController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationItem.h"
#include "preferences/OutsideLinks.h"

namespace quillet {

namespace {

// Shown as the Help alert's message; paragraphs are separated by blank lines.
constexpr const char* kHelpMessage =
    "Rest your finger on the TouchID sensor. When the modules pop up, you can tilt left and "
    "right. Click the home button to select.\n\n"
    "You can also swipe up from the TouchID sensor. Drag left and right to select. Force touch "
    "to click.\n\n"
    "iPhone X (and up) users, swipe up on the home indicator, drag and force touch.";

std::string handleWithoutAt() {
    // Drops one leading "@": "@name" gives "name", and a handle without one is kept whole.
    return std::string(kMakerTwitterHandle.substr(kMakerTwitterHandle.starts_with("@") ? 1 : 0));
}

// Opens `url` as the request sheet's actions do.
uikit::AlertAction::Handler opening(std::string url) {
    // The handler owns the URL and ignores the tapped action itself.
    return [url = std::move(url)](const std::shared_ptr<uikit::AlertAction>&) {
        uikit::Application::shared()->openURL(url, {}, nullptr);
    };
}

}  // namespace

QuilletPreferencesController::QuilletPreferencesController() = default;

QuilletPreferencesController::~QuilletPreferencesController() = default;

void QuilletPreferencesController::viewDidLoad() {
    PSListController::viewDidLoad();
    // The target is this page and the action the showHelpAlert: selector, which registerClass
    // below defines.
    navigationItem()->setRightBarButtonItem(std::make_shared<uikit::BarButtonItem>(
        "Help", uikit::BarButtonItemStyle::plain, self(), "showHelpAlert:"));
}

void QuilletPreferencesController::showHelpAlert(const runtime::Id&) {
    auto alert = uikit::AlertController::make("Help!", std::string(kHelpMessage),
                                              uikit::AlertControllerStyle::alert);
    alert->addAction(
        std::make_shared<uikit::AlertAction>("Ok", uikit::AlertActionStyle::defaultStyle,
                                             [](const std::shared_ptr<uikit::AlertAction>&) {}));
    presentViewController(alert, true, nullptr);
}

void QuilletPreferencesController::requestModule(const runtime::Id&) {
    // No message, only the sheet's title.
    auto sheet = uikit::AlertController::make("Request a Module via", std::nullopt,
                                              uikit::AlertControllerStyle::actionSheet);
    sheet->addAction(std::make_shared<uikit::AlertAction>(
        "Twitter", uikit::AlertActionStyle::defaultStyle,
        opening(foundation::format(
            "twitter://post?message=%@%@",
            {kMakerTwitterHandle, "%20I'd%20like%20to%20request%20a%20module:%20"}))));
    sheet->addAction(std::make_shared<uikit::AlertAction>(
        "Email", uikit::AlertActionStyle::defaultStyle,
        opening(foundation::format("mailto:%@?subject=%@",
                                   {kMakerEmailAddress, "%5BQuillet%5D%20Module%20Request"}))));
    // Cancel carries no handler.
    sheet->addAction(
        std::make_shared<uikit::AlertAction>("Cancel", uikit::AlertActionStyle::cancel, nullptr));
    presentViewController(sheet, true, nullptr);
}

void QuilletPreferencesController::manageModules(const runtime::Id&) {
    runtime::Class* cls = runtime::classNamed("ModuleManager");
    // Found by name in the runtime, so this gets the class ModuleManager::registerClass defined,
    // made with alloc then init.
    const runtime::Id manager = runtime::msgSend<runtime::Id>(cls ? cls->alloc() : nullptr, "init");
    // A result that is not a view controller is passed on as null.
    pushController(std::dynamic_pointer_cast<uikit::ViewController>(manager), true);
}

foundation::Array QuilletPreferencesController::gesturesDataSource() {
    std::vector<std::string> names{"Back", "Switcher", "Home", "Lock", "Toggle Touch Mode"};
    // Localized, case-insensitive order gives Back, Home, Lock, Switcher, Toggle Touch Mode.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return foundation::localizedCaseInsensitiveCompare(a, b) < 0;
    });
    foundation::Array gestures(names.begin(), names.end());
    // Appended after sorting, so "Do Nothing" is always last.
    gestures.emplace_back("Do Nothing");
    return gestures;
}

void QuilletPreferencesController::followOnTwitter(const runtime::Id&) {
    // The profile address takes the handle without its "@".
    uikit::Application::shared()->openURL(
        foundation::format("https://twitter.com/%@", {handleWithoutAt()}));
}

void QuilletPreferencesController::visitWebSite(const runtime::Id&) {
    uikit::Application::shared()->openURL(std::string(kMakerWebSite));
}

void QuilletPreferencesController::makeDonation(const runtime::Id&) {
    uikit::Application::shared()->openURL(std::string(kMakerDonationPage));
}

QuilletPreferencesController::Specifiers QuilletPreferencesController::specifiers() {
    // Loaded on the first call and cached; later calls answer the same list without reading the
    // plist again.
    if (!_specifiers)
        _specifiers = loadSpecifiersFromPlistName("QuilletPreferences", self());
    return *_specifiers;
}

void QuilletPreferencesController::registerClass() {
    using runtime::implementationOf;
    runtime::Class& cls =
        runtime::ClassTable::current().define("QuilletPreferencesController", "PSListController",
                                              runtime::factoryOf<QuilletPreferencesController>());
    // A trailing colon in a selector name marks the one sender argument; gesturesDataSource takes
    // none and has no colon.
    cls.setMethod("showHelpAlert:", implementationOf(&QuilletPreferencesController::showHelpAlert));
    cls.setMethod("requestModule:", implementationOf(&QuilletPreferencesController::requestModule));
    cls.setMethod("manageModules:", implementationOf(&QuilletPreferencesController::manageModules));
    cls.setMethod("gesturesDataSource",
                  implementationOf(&QuilletPreferencesController::gesturesDataSource));
    cls.setMethod("getValueForSpecifier:",
                  implementationOf(&QuilletPreferencesController::getValueForSpecifier));
    cls.setMethod("setValue:forSpecifier:",
                  implementationOf(&QuilletPreferencesController::setValue));
    cls.setMethod("followOnTwitter:",
                  implementationOf(&QuilletPreferencesController::followOnTwitter));
    cls.setMethod("visitWebSite:", implementationOf(&QuilletPreferencesController::visitWebSite));
    cls.setMethod("makeDonation:", implementationOf(&QuilletPreferencesController::makeDonation));
}

}  // namespace quillet
