#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace uikit {

enum class AlertActionStyle : int {
    defaultStyle = 0,
    cancel = 1,
    destructive = 2,
};

// One button of an alert or action sheet, with what a tap on it runs.
class AlertAction : public runtime::Object {
  public:
    // Receives the action tapped.
    using Handler = std::function<void(const std::shared_ptr<AlertAction>&)>;

    AlertAction(std::string title, AlertActionStyle style, Handler handler);
    ~AlertAction() override;

    const std::string& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    const Handler& handler() const { return handler_; }

  private:
    std::string title_;
    AlertActionStyle style_;
    Handler handler_;
};

}  // namespace uikit
