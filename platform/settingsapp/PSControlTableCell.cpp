/*
 * Gives a settings cell a control made by the virtual newControl during initialisation. The cell
 * registers itself as the control's runtime target, and on each change it passes controlValue to
 * the row's setter. The base makes no control and reports an empty value.
 */
#include "platform/settingsapp/PSControlTableCell.h"

#include "platform/settingsapp/PSSpecifier.h"

namespace settingsapp {

PSControlTableCell::PSControlTableCell() = default;

PSControlTableCell::~PSControlTableCell() = default;

bool PSControlTableCell::initWithStyle(uikit::TableViewCellStyle style,
                                       std::string reuseIdentifier,
                                       std::shared_ptr<PSSpecifier> specifier) {
    if (!PSTableCell::initWithStyle(style, std::move(reuseIdentifier), std::move(specifier)))
        return false;
    // newControl is virtual, so a subclass's override runs here; a null control means the cell
    // listens to nothing.
    control_ = newControl();
    // The control reports through the runtime, so only a cell that the
    // runtime knows can listen.
    if (control_ && isa())
        control_->addTarget(weak_from_this().lock(), "controlChanged:");
    return true;
}

std::shared_ptr<uikit::Control> PSControlTableCell::newControl() {
    return nullptr;
}

foundation::Value PSControlTableCell::controlValue() {
    return {};
}

void PSControlTableCell::setValue(foundation::Value value) {
    keepValue(std::move(value));
}

void PSControlTableCell::controlChanged(std::shared_ptr<uikit::Control>) {
    // A cell with no specifier drops the change.
    if (const std::shared_ptr<PSSpecifier> row = specifier())
        row->performSetter(controlValue());
}

}  // namespace settingsapp
