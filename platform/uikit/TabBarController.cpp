/*
 * Keeps tabs as children and remembers the selected one weakly. A remembered tab counts only while
 * it is still a child. Selecting a tab calls shownChildViewControllerChanged, and the screen title
 * follows the selected tab.
 */
#include "platform/uikit/TabBarController.h"

#include <algorithm>

namespace uikit {

TabBarController::TabBarController() = default;

TabBarController::~TabBarController() = default;

void TabBarController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers) {
    // Captured before the children are replaced, because afterwards a dropped tab no longer
    // answers as selected.
    const std::shared_ptr<ViewController> selected = selectedViewController();
    setChildViewControllers(controllers);
    if (selected && selected->parentViewController().get() == this)
        setSelectedViewController(selected);
    else
        setSelectedIndex(0);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // Held weakly, so a removed tab is not kept alive by the selection.
    std::shared_ptr<ViewController> selected = selected_.lock();
    // A tab taken away by other means is no longer the selection.
    return selected && selected->parentViewController().get() == this ? selected : nullptr;
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
    // A null controller, or one that is not this controller's child, leaves the selection as it
    // was.
    if (!controller || controller->parentViewController().get() != this)
        return;
    selected_ = controller;
    shownChildViewControllerChanged();
}

std::size_t TabBarController::selectedIndex() const {
    const auto& tabs = viewControllers();
    auto found = std::find(tabs.begin(), tabs.end(), selectedViewController());
    // Example: with tabs A, B, C and B selected, the answer is 1. With no selection the search
    // finds nothing and kNoSelection is answered.
    return found == tabs.end() ? kNoSelection : static_cast<std::size_t>(found - tabs.begin());
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index < viewControllers().size())
        setSelectedViewController(viewControllers()[index]);
}

std::string TabBarController::screenTitle() const {
    auto selected = selectedViewController();
    // With no selected tab the controller's own title is used.
    return selected ? selected->screenTitle() : title();
}

std::shared_ptr<ViewController> TabBarController::shownChildViewController() const {
    return selectedViewController();
}

}  // namespace uikit
