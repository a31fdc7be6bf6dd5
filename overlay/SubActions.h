#pragma once

#include <memory>
#include <string>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/foundation/Value.h"

// The records and blocks of the rows that modules open in place of the
// module row. Each block captures nothing and takes what it needs from the
// info dictionary it is handed.
namespace quillet {

class BlockAction;

// Launches the app of info["bundleId"]; the row stays up.
void launchAppBlock(const foundation::Value& info);
// Launches the app of info["bundleId"], then brings the module row back;
// without the key it does neither.
void launchAppThenPopBlock(const foundation::Value& info);
// Brings the module row back.
void popStackBlock(const foundation::Value& info);
// Ends backboardd, which restarts the home screen; no row changes.
void respringBlock(const foundation::Value& info);

// A "QuickSwitchApp" record: the app's icon, the info {"bundleId": identifier}
// and `block`.
std::shared_ptr<BlockAction> appAction(const std::string& bundleIdentifier,
                                       IndicatorView::Block block);
// The "Cancel" record that closes a sub-action row.
std::shared_ptr<BlockAction> cancelAction();
// Opens the row on the shared window, the module row stacked above it.
void presentSubActions(const std::vector<QLEWindow::RowEntry>& entries);

}  // namespace quillet
