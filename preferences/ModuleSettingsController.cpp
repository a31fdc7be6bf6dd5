/*
 * Defines a grouped, titled, empty table page and exposes its initialiser to the runtime as
 * initWithModuleName:.
 */
#include "preferences/ModuleSettingsController.h"

#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

ModuleSettingsController::ModuleSettingsController() = default;

ModuleSettingsController::~ModuleSettingsController() = default;

bool ModuleSettingsController::initWithModuleName(const std::string& name) {
    if (!initWithStyle(uikit::TableViewStyle::grouped))
        return false;
    // "Back" becomes "Back Settings".
    setTitle(foundation::format("%@ Settings", {name}));
    return true;
}

void ModuleSettingsController::registerClass() {
    runtime::Class& cls =
        runtime::ClassTable::current().define("ModuleSettingsController", "UITableViewController",
                                              runtime::factoryOf<ModuleSettingsController>());
    cls.setMethod(
        "initWithModuleName:", [](const runtime::Id& self, runtime::Arguments& arguments) {
            // With no arguments the name is empty.
            const auto name =
                arguments.empty() ? std::string() : runtime::anyAs<std::string>(arguments[0]);
            // Answers self when the initialiser succeeds and an empty id when it fails; the
            // reference cast throws std::bad_cast for a receiver of another class.
            return std::any(dynamic_cast<ModuleSettingsController&>(*self).initWithModuleName(name)
                                ? self
                                : runtime::Id());
        });
}

}  // namespace quillet
