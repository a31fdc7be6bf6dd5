/*
 * Builds alerts through the runtime's UIAlertController where known and carries out a tap. A tap
 * finds the first action with the title, dismisses the alert, then runs that action's handler with
 * the action itself.
 */
#include "platform/uikit/AlertController.h"

#include <algorithm>

#include "platform/runtime/ClassTable.h"

namespace uikit {

AlertController::AlertController() = default;

AlertController::~AlertController() = default;

std::shared_ptr<AlertController> AlertController::make(std::string title,
                                                       std::optional<std::string> message,
                                                       AlertControllerStyle style) {
    auto alert = runtime::allocAsOrMake<AlertController>("UIAlertController");
    alert->setTitle(std::move(title));
    alert->setMessage(std::move(message));
    alert->setPreferredStyle(style);
    return alert;
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    // A null action is dropped, so every stored action can be dereferenced by tapAction.
    if (action)
        actions_.push_back(std::move(action));
}

bool AlertController::tapAction(std::string_view title) {
    auto found = std::find_if(actions_.begin(), actions_.end(),
                              [title](const auto& action) { return action->title() == title; });
    // An alert that is not presented takes no taps, so it reports false just like an unknown
    // title.
    if (found == actions_.end() || !presentingViewController())
        return false;
    // The handler may drop the alert and its actions; keep the action alive.
    const std::shared_ptr<AlertAction> action = *found;
    // Holding self keeps the alert alive through the dismissal and the handler, either of which
    // may release its last outside owner.
    std::shared_ptr<ViewController> keepAlive = self();
    dismissViewControllerAnimated(true, nullptr);
    if (action->handler())
        action->handler()(action);
    return true;
}

}  // namespace uikit
