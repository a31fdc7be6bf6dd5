#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"
#include "platform/settingsapp/PSListController.h"

namespace settingsapp {
class PSSpecifier;
}

namespace quillet {

// The settings bundle's root page. Its rows come from the specifier list
// "QuilletPreferences"; each editable row reads and writes one key of a
// property-list file through the two value accessors, which keep no copy: a
// read loads the file, a write loads it, changes the key, writes it whole and
// tells the running library. The page also offers the gesture action names,
// the Help alert, the module request sheet, the outside links and the way
// into the module manager.
class QuilletPreferencesController : public settingsapp::PSListController {
  public:
    QuilletPreferencesController();
    ~QuilletPreferencesController() override;

    // The base's set-up, then the Help button.
    void viewDidLoad() override;
    void showHelpAlert(const runtime::Id& button);
    void requestModule(const runtime::Id& specifier);
    void manageModules(const runtime::Id& specifier);
    foundation::Array gesturesDataSource();
    // The row's stored value as text, or nothing.
    foundation::Value getValueForSpecifier(
        const std::shared_ptr<settingsapp::PSSpecifier>& specifier);
    // setValue:forSpecifier:: stores `value` under the row's key.
    void setValue(foundation::Value value,
                  const std::shared_ptr<settingsapp::PSSpecifier>& specifier);
    // The dictionary in the file a row's `defaults` names; `file` becomes the
    // file's full path. Empty when no file is there; nothing when the file
    // holds no dictionary. The caller owns its copy, so a reader and a writer
    // need no different kinds.
    std::optional<foundation::Dictionary> initDictionaryWithFile(std::string& file);
    void followOnTwitter(const runtime::Id& specifier);
    void visitWebSite(const runtime::Id& specifier);
    void makeDonation(const runtime::Id& specifier);
    // Loads the list on the first call; later calls answer the cache.
    Specifiers specifiers() override;

    // Defines the class and its operations in the current process.
    static void registerClass();
};

}  // namespace quillet
