#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/ViewController.h"

namespace uikit {

// A stack of screens, the last on top. The stack is the controller's list of
// children, so each screen's navigationController is this one; a navigation
// controller inside another's stack answers the outer one as its own.
class NavigationController : public ViewController {
  public:
    NavigationController();
    ~NavigationController() override;

    // Makes `root` the only screen (no screen when it is nothing). Always
    // succeeds; sent through the runtime to nothing it answers false.
    bool initWithRootViewController(const std::shared_ptr<ViewController>& root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    // Replaces the stack; nothing and repeated controllers are left out.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);
    std::shared_ptr<ViewController> topViewController() const;

    // Puts `controller` on top. Nothing, or a controller already in the
    // stack, is refused; a navigation controller raises std::invalid_argument.
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Takes the top screen off and answers it, recording the effect
    // `popped "T"` with its screen title. With one screen or none nothing
    // changes and nothing is answered.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);

    std::string screenTitle() const override;

  protected:
    std::shared_ptr<ViewController> shownChildViewController() const override;
};

}  // namespace uikit
