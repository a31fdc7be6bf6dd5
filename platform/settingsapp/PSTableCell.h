#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/TableViewCell.h"

namespace settingsapp {

class PSSpecifier;

// The cell of one settings row: its label as the title and, for a row that
// shows a value (a list choice, a text), that value as the detail text.
class PSTableCell : public uikit::TableViewCell {
  public:
    PSTableCell();
    ~PSTableCell() override;

    // initWithStyle:reuseIdentifier:specifier:. False when no cell was made.
    virtual bool initWithStyle(uikit::TableViewCellStyle style,
                               std::string reuseIdentifier,
                               std::shared_ptr<PSSpecifier> specifier);

    std::shared_ptr<PSSpecifier> specifier() const { return specifier_; }
    void setSpecifier(std::shared_ptr<PSSpecifier> specifier) { specifier_ = std::move(specifier); }

    // Takes the specifier and shows its label.
    virtual void refreshCellContentsWithSpecifier(std::shared_ptr<PSSpecifier> specifier);
    // Takes the row's value (what its getter answered) and shows it: a list
    // row the title of the choice, any other row the value's text.
    virtual void setValue(foundation::Value value);
    const foundation::Value& value() const { return value_; }

  protected:
    void keepValue(foundation::Value value) { value_ = std::move(value); }

  private:
    std::shared_ptr<PSSpecifier> specifier_;
    foundation::Value value_;
};

}  // namespace settingsapp
