#pragma once

#include "platform/uikit/Control.h"

namespace uikit {

// An on/off switch. A flip by the user is reported to the targets; a state set
// in code is not.
class Switch : public Control {
  public:
    Switch();
    ~Switch() override;

    bool isOn() const { return on_; }
    // setOn:animated:.
    void setOn(bool on, bool animated = false);

    // What a person does: turns the switch to the other state.
    void flip();

  private:
    bool on_ = false;
};

}  // namespace uikit
