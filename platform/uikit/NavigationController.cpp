#include "platform/uikit/NavigationController.h"

namespace uikit {

NavigationController::NavigationController() = default;

NavigationController::~NavigationController() = default;

bool NavigationController::initWithRootViewController(const std::shared_ptr<ViewController>& root) {
    setViewControllers({root});
    return true;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers) {
    setChildViewControllers(controllers);
    shownChildViewControllerChanged();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return viewControllers().empty() ? nullptr : viewControllers().back();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool /*animated*/) {
    if (!controller || controller->parentViewController().get() == this)
        return;
    addChildViewController(controller);
    shownChildViewControllerChanged();
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool /*animated*/) {
    if (viewControllers().size() < 2)
        return nullptr;
    std::shared_ptr<ViewController> popped = viewControllers().back();
    popped->removeFromParentViewController();
    popped->recordScreenEffect("popped");
    shownChildViewControllerChanged();
    return popped;
}

std::string NavigationController::screenTitle() const {
    auto top = topViewController();
    return top ? top->screenTitle() : title();
}

std::shared_ptr<ViewController> NavigationController::shownChildViewController() const {
    return topViewController();
}

}  // namespace uikit
