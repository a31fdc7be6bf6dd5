#pragma once

#include "platform/runtime/ClassTable.h"

namespace settingsapp {

// Defines the preferences framework's classes in `table` (PSSpecifier,
// PSListController, PSTableCell, PSControlTableCell, PSSwitchTableCell) with
// the messages that settings bundles send and override. UIKit's classes must
// be defined first; classes already defined are left as they are.
void registerClasses(runtime::ClassTable& table);

}  // namespace settingsapp
