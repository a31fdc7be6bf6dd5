/*
 * Builds the list's rows on the first request and answers that same cached list on every later
 * call, so entries that become available afterwards never show.
 */
#include "platform/settingsapp/SettingsListController.h"

#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/PreferenceLoader.h"

namespace settingsapp {

SettingsListController::SettingsListController() = default;

SettingsListController::~SettingsListController() = default;

PSListController::Specifiers SettingsListController::specifiers() {
    if (!_specifiers) {
        const runtime::Id self = weak_from_this().lock();
        Specifiers rows{PSSpecifier::make({{"cell", "PSGroupCell"}}, self)};
        // Without a current loader the list holds only the opening group row, and that short list
        // is cached all the same.
        if (const PreferenceLoader* loader = PreferenceLoader::current()) {
            for (std::shared_ptr<PSSpecifier>& entry : loader->entrySpecifiers(self))
                rows.push_back(std::move(entry));
        }
        _specifiers = std::move(rows);
    }
    return *_specifiers;
}

}  // namespace settingsapp
