#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace uikit {

enum class BarButtonItemStyle : int {
    plain = 0,
};

// A titled button of a navigation bar that sends its action, a selector
// text, to its target. The target is not kept alive by the item.
class BarButtonItem : public runtime::Object {
  public:
    BarButtonItem(std::string title,
                  BarButtonItemStyle style,
                  const std::shared_ptr<runtime::Object>& target,
                  std::string action);
    ~BarButtonItem() override;

    const std::string& title() const { return title_; }
    BarButtonItemStyle style() const { return style_; }
    std::shared_ptr<runtime::Object> target() const { return target_.lock(); }
    const std::string& action() const { return action_; }

    // A tap on the button: sends the action to the target through the runtime
    // with this item as the argument. Nothing happens without a target (or
    // once it is gone) or without an action; a target that does not answer
    // the action stops the process, as on the platform.
    void press();

  private:
    std::string title_;
    BarButtonItemStyle style_;
    std::weak_ptr<runtime::Object> target_;
    std::string action_;
};

}  // namespace uikit
