#pragma once

#include <memory>
#include <string>

#include "platform/settingsapp/PSTableCell.h"
#include "platform/uikit/Control.h"

namespace settingsapp {

// A settings row with a control (a slider, a switch). The cell makes its
// control when it is made, listens to it, and hands the control's value to
// the row's setter whenever the user changes it. Subclasses make the control
// and read it.
class PSControlTableCell : public PSTableCell {
  public:
    PSControlTableCell();
    ~PSControlTableCell() override;

    // The base initialiser, then the control from newControl, whose changes
    // come to controlChanged:.
    bool initWithStyle(uikit::TableViewCellStyle style,
                       std::string reuseIdentifier,
                       std::shared_ptr<PSSpecifier> specifier) override;

    std::shared_ptr<uikit::Control> control() const { return control_; }
    void setControl(std::shared_ptr<uikit::Control> control) { control_ = std::move(control); }

    // A new control for this cell; none here.
    virtual std::shared_ptr<uikit::Control> newControl();
    // The value the control holds, as the setter receives it; nothing here.
    virtual foundation::Value controlValue();
    // Keeps the value; the control shows it in subclasses.
    void setValue(foundation::Value value) override;
    // Passes controlValue to the row's setter.
    virtual void controlChanged(std::shared_ptr<uikit::Control> control);

  private:
    std::shared_ptr<uikit::Control> control_;
};

}  // namespace settingsapp
