/*
 * Registers the settings classes in a class table and binds their selectors to C++ member
 * functions, so runtime messages reach PSSpecifier, PSListController and the cell classes. Each
 * class that gets methods here is added through defineNew, so its methods are set only when the
 * class is new to the table; a class already there keeps the methods it had, including replaced
 * ones.
 */
#include "platform/settingsapp/Classes.h"

#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PSControlTableCell.h"
#include "platform/settingsapp/PSListController.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/PSSwitchTableCell.h"
#include "platform/settingsapp/PSTableCell.h"

namespace settingsapp {

namespace {

using runtime::anyAs;
using runtime::Arguments;
using runtime::Id;
using runtime::implementationOf;

// implementationOf dynamic_casts the receiver to the member's class, so a receiver of another C++
// type throws std::bad_cast.
void addSpecifierMethods(runtime::Class& specifier) {
    specifier.setMethod("properties", implementationOf(&PSSpecifier::properties));
    specifier.setMethod("setProperty:forKey:", implementationOf(&PSSpecifier::setProperty));
    specifier.setMethod("name", implementationOf(&PSSpecifier::name));
    specifier.setMethod("target", implementationOf(&PSSpecifier::target));
}

void addListControllerMethods(runtime::Class& controller) {
    controller.setMethod("specifiers", implementationOf(&PSListController::specifiers));
    controller.setMethod("loadSpecifiersFromPlistName:target:",
                         implementationOf(&PSListController::loadSpecifiersFromPlistName));
    controller.setMethod("pushController:animate:",
                         implementationOf(&PSListController::pushController));
    controller.setMethod("reloadSpecifier:", implementationOf(&PSListController::reloadSpecifier));
}

void addTableCellMethods(runtime::Class& cell) {
    // Written by hand because the style arrives as an arithmetic value: anyAs reads a
    // non-arithmetic enum only from an exact enum value, so it is read as int and cast.
    cell.setMethod("initWithStyle:reuseIdentifier:specifier:",
                   [](const Id& self, Arguments& arguments) -> std::any {
                       // Makes exactly three arguments; missing ones become empty values, which
                       // anyAs reads as 0, an empty string and no specifier.
                       arguments.resize(3);
                       return dynamic_cast<PSTableCell&>(*self).initWithStyle(
                           static_cast<uikit::TableViewCellStyle>(anyAs<int>(arguments[0])),
                           anyAs<std::string>(arguments[1]),
                           anyAs<std::shared_ptr<PSSpecifier>>(arguments[2]));
                   });
    cell.setMethod("specifier", implementationOf(&PSTableCell::specifier));
    cell.setMethod("refreshCellContentsWithSpecifier:",
                   implementationOf(&PSTableCell::refreshCellContentsWithSpecifier));
    cell.setMethod("setValue:", implementationOf(&PSTableCell::setValue));
}

void addControlTableCellMethods(runtime::Class& cell) {
    cell.setMethod("control", implementationOf(&PSControlTableCell::control));
    cell.setMethod("newControl", implementationOf(&PSControlTableCell::newControl));
    cell.setMethod("controlValue", implementationOf(&PSControlTableCell::controlValue));
    cell.setMethod("controlChanged:", implementationOf(&PSControlTableCell::controlChanged));
}

}  // namespace

void registerClasses(runtime::ClassTable& table) {
    // NSObject must already be defined, or PSSpecifier becomes a root class.
    if (auto* specifier =
            table.defineNew("PSSpecifier", "NSObject", runtime::factoryOf<PSSpecifier>()))
        addSpecifierMethods(*specifier);
    if (auto* controller = table.defineNew("PSListController", "UIViewController",
                                           runtime::factoryOf<PSListController>()))
        addListControllerMethods(*controller);
    if (auto* cell =
            table.defineNew("PSTableCell", "UITableViewCell", runtime::factoryOf<PSTableCell>()))
        addTableCellMethods(*cell);
    // PSTableCell is defined just above, so the lookup finds it as the superclass.
    if (auto* cell = table.defineNew("PSControlTableCell", "PSTableCell",
                                     runtime::factoryOf<PSControlTableCell>()))
        addControlTableCellMethods(*cell);
    // Defined with define and given no methods here; an existing PSSwitchTableCell is returned
    // unchanged.
    table.define("PSSwitchTableCell", "PSControlTableCell",
                 runtime::factoryOf<PSSwitchTableCell>());
}

}  // namespace settingsapp
