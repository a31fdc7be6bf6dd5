#pragma once

#include "platform/runtime/ClassTable.h"

namespace uikit {

// Defines the runtime classes of this framework in `table` (NSObject,
// UIResponder, UIView, UIWindow, UILabel, UIImageView, UIVisualEffectView,
// UIViewController, UINavigationController, UITabBarController,
// UIAlertController, UIApplication) with their factories and the messages
// other code sends or hooks. Classes already defined are left as they are.
void registerClasses(runtime::ClassTable& table);

// The table classes (UITableView, UITableViewCell, UITableViewController) and
// UISlider and UISwitch, the controls that table cells carry; part of
// registerClasses.
void registerTableClasses(runtime::ClassTable& table);

}  // namespace uikit
