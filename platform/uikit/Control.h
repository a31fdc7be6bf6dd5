#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/uikit/View.h"

namespace uikit {

// A view that reports what the user does to it by target-action: each target
// receives its action's selector text through the runtime with the control
// as the one argument ("controlChanged:"). Targets are held weakly, as the
// platform holds them.
class Control : public View {
  public:
    Control();
    ~Control() override;

    // addTarget:action:forControlEvents: for value changes, the one event the
    // controls here send.
    void addTarget(const runtime::Id& target, std::string action);

  protected:
    void sendValueChanged();

  private:
    struct Target {
        std::weak_ptr<runtime::Object> object;
        std::string action;
    };

    std::vector<Target> targets_;
};

}  // namespace uikit
