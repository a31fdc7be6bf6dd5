/*
 * A switch row. The base cell gets its control from newControl and reads it back as a boolean
 * through controlValue. setValue records the value through the base before the switch is set to
 * it.
 */
#include "platform/settingsapp/PSSwitchTableCell.h"

#include "platform/runtime/ClassTable.h"
#include "platform/settingsapp/PSSpecifier.h"

namespace settingsapp {

PSSwitchTableCell::PSSwitchTableCell() = default;

PSSwitchTableCell::~PSSwitchTableCell() = default;

std::shared_ptr<uikit::Switch> PSSwitchTableCell::switchControl() const {
    return std::dynamic_pointer_cast<uikit::Switch>(control());
}

std::shared_ptr<uikit::Control> PSSwitchTableCell::newControl() {
    return runtime::allocAsOrMake<uikit::Switch>("UISwitch");
}

foundation::Value PSSwitchTableCell::controlValue() {
    const std::shared_ptr<uikit::Switch> control = switchControl();
    return foundation::Value(control && control->isOn());
}

void PSSwitchTableCell::setValue(foundation::Value value) {
    // The base keeps the raw value, so value() stays none even while the "default" is what the
    // switch shows.
    PSControlTableCell::setValue(value);
    const std::shared_ptr<PSSpecifier> row = specifier();
    const foundation::Value& shown = value.isNone() && row ? row->propertyForKey("default") : value;
    if (const std::shared_ptr<uikit::Switch> control = switchControl())
        control->setOn(shown.boolValue());
}

}  // namespace settingsapp
