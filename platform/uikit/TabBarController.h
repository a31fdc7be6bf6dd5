#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "platform/uikit/ViewController.h"

namespace uikit {

// Tabs of screens, one selected. The tabs are the controller's children.
class TabBarController : public ViewController {
  public:
    // The selected index when no tab is selected.
    static constexpr std::size_t kNoSelection = std::numeric_limits<std::size_t>::max();

    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    // Replaces the tabs; nothing and repeated controllers are left out. The
    // selection stays when its tab is kept, else moves to the first tab.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);

    // Nothing when there are no tabs.
    std::shared_ptr<ViewController> selectedViewController() const;
    // Selects a tab of this controller; any other controller is ignored.
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    std::size_t selectedIndex() const;
    // An index past the last tab is ignored.
    void setSelectedIndex(std::size_t index);

    std::string screenTitle() const override;

  protected:
    std::shared_ptr<ViewController> shownChildViewController() const override;

  private:
    std::weak_ptr<ViewController> selected_;
};

}  // namespace uikit
