#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/settingsapp/PSControlTableCell.h"
#include "platform/uikit/Slider.h"

namespace quillet {

// The cell of the root page's number settings: a slider as its accessory and
// a title line with the row's label and the slider's value to two decimals.
// The slider reports once, when the user lets go, so one drag makes one write.
class QLESliderCell : public settingsapp::PSControlTableCell {
  public:
    QLESliderCell();
    ~QLESliderCell() override;

    // The base initialiser, then the slider as the accessory and no detail
    // text.
    bool initWithStyle(uikit::TableViewCellStyle style,
                       std::string reuseIdentifier,
                       std::shared_ptr<settingsapp::PSSpecifier> specifier) override;
    // The base refresh, then the title and the bounds from the specifier.
    void refreshCellContentsWithSpecifier(
        std::shared_ptr<settingsapp::PSSpecifier> specifier) override;
    std::shared_ptr<uikit::Control> newControl() override;
    // A number holding the slider's value as a float.
    foundation::Value controlValue() override;
    // Takes the value over one turn of the main queue later.
    void setValue(foundation::Value value) override;
    void controlChanged(std::shared_ptr<uikit::Control> control) override;
    // Rewrites the title line.
    void _updateLabel();

    // The base cell's control, as the slider it is.
    std::shared_ptr<uikit::Slider> control() const;
    // The row's label, as of the last refresh.
    const foundation::Value& title() const { return title_; }

    // Defines the class and its operations in the current process.
    static void registerClass();

  private:
    // The specifier's property as a float; 0 without one.
    float bound(const char* name) const;

    foundation::Value title_;
};

}  // namespace quillet
