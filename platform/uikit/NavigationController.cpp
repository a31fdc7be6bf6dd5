/*
 * Keeps a stack of screens as this controller's child list, so pushing and popping add and remove
 * children. Each change then calls shownChildViewControllerChanged, so that whatever follows the
 * shown child sees the new top. Pushes and pops are written to the current call record before
 * anything else happens. The top of the stack also answers the screen title.
 */
#include "platform/uikit/NavigationController.h"

#include <stdexcept>

#include "platform/device/CallRecord.h"

namespace uikit {

NavigationController::NavigationController() = default;

NavigationController::~NavigationController() = default;

bool NavigationController::initWithRootViewController(const std::shared_ptr<ViewController>& root) {
    // Goes through setViewControllers, so a root pass works exactly like replacing the whole
    // stack.
    setViewControllers({root});
    // Always answers true, whatever the stack ends up holding.
    return true;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers) {
    setChildViewControllers(controllers);
    shownChildViewControllerChanged();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    // The top is the last child; an empty stack has no top.
    return viewControllers().empty() ? nullptr : viewControllers().back();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // Recorded before any check, so a push that is refused or throws still shows in the record.
    device::CallRecord::current().record("pushViewController:animated:", {animated});
    // Nothing happens, and nothing is told, for a null controller or one that is already this
    // controller's child.
    if (!controller || controller->parentViewController().get() == this)
        return;
    // As UIKit, which raises an invalid-argument exception.
    if (std::dynamic_pointer_cast<NavigationController>(controller))
        throw std::invalid_argument("Pushing a navigation controller is not supported");
    addChildViewController(controller);
    shownChildViewControllerChanged();
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    device::CallRecord::current().record("popViewControllerAnimated:", {animated});
    // The root is never popped: with fewer than two screens nothing is taken off.
    if (viewControllers().size() < 2)
        return nullptr;
    // The local shared_ptr keeps the popped screen alive after it leaves the child list, so it can
    // still record its effect and be answered.
    std::shared_ptr<ViewController> popped = viewControllers().back();
    popped->removeFromParentViewController();
    popped->recordScreenEffect("popped");
    shownChildViewControllerChanged();
    return popped;
}

std::string NavigationController::screenTitle() const {
    auto top = topViewController();
    // With an empty stack the controller's own title is used.
    return top ? top->screenTitle() : title();
}

std::shared_ptr<ViewController> NavigationController::shownChildViewController() const {
    return topViewController();
}

}  // namespace uikit
