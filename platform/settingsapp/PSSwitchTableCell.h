#pragma once

#include <memory>

#include "platform/settingsapp/PSControlTableCell.h"
#include "platform/uikit/Switch.h"

namespace settingsapp {

// A settings row with a switch: on when the row's value reads as true, or,
// without a value, when its "default" does; a flip stores true or false.
class PSSwitchTableCell : public PSControlTableCell {
  public:
    PSSwitchTableCell();
    ~PSSwitchTableCell() override;

    std::shared_ptr<uikit::Switch> switchControl() const;

    std::shared_ptr<uikit::Control> newControl() override;
    foundation::Value controlValue() override;
    void setValue(foundation::Value value) override;
};

}  // namespace settingsapp
