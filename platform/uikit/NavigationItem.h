#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace uikit {

class BarButtonItem;

// What a navigation bar shows for one screen: its title and the button on
// the right.
class NavigationItem : public runtime::Object {
  public:
    NavigationItem();
    ~NavigationItem() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return rightBarButtonItem_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
        rightBarButtonItem_ = std::move(item);
    }

  private:
    std::string title_;
    std::shared_ptr<BarButtonItem> rightBarButtonItem_;
};

}  // namespace uikit
