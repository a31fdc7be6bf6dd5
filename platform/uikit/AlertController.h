#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/AlertAction.h"
#include "platform/uikit/ViewController.h"

namespace uikit {

enum class AlertControllerStyle : int {
    actionSheet = 0,
    alert = 1,
};

// An alert or an action sheet: a title, an optional message and its actions,
// shown by presenting it like any other controller.
class AlertController : public ViewController {
  public:
    AlertController();
    ~AlertController() override;

    // alertControllerWithTitle:message:preferredStyle:, allocated through the
    // runtime's UIAlertController where that class is known.
    static std::shared_ptr<AlertController> make(std::string title,
                                                 std::optional<std::string> message,
                                                 AlertControllerStyle style);

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    AlertControllerStyle preferredStyle() const { return preferredStyle_; }
    void setPreferredStyle(AlertControllerStyle style) { preferredStyle_ = style; }

    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    void addAction(std::shared_ptr<AlertAction> action);

    // A tap on the first action titled `title` while the alert is presented:
    // the alert is dismissed, then the action's handler runs. False, doing
    // nothing, when no such action is shown.
    bool tapAction(std::string_view title);

  private:
    std::optional<std::string> message_;
    AlertControllerStyle preferredStyle_ = AlertControllerStyle::alert;
    std::vector<std::shared_ptr<AlertAction>> actions_;
};

}  // namespace uikit
