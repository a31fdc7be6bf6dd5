/*
 * The base settings cell keeps its specifier and last value and writes them into the text and
 * detail labels.
 */
#include "platform/settingsapp/PSTableCell.h"

#include "platform/settingsapp/PSSpecifier.h"

namespace settingsapp {

PSTableCell::PSTableCell() = default;

PSTableCell::~PSTableCell() = default;

bool PSTableCell::initWithStyle(uikit::TableViewCellStyle style,
                                std::string reuseIdentifier,
                                std::shared_ptr<PSSpecifier> specifier) {
    // Stored before the base initializer runs, so the specifier is kept even when that initializer
    // reports failure.
    specifier_ = std::move(specifier);
    return TableViewCell::initWithStyle(style, std::move(reuseIdentifier));
}

void PSTableCell::refreshCellContentsWithSpecifier(std::shared_ptr<PSSpecifier> specifier) {
    specifier_ = std::move(specifier);
    textLabel()->setText(specifier_ ? specifier_->name() : std::string());
}

void PSTableCell::setValue(foundation::Value value) {
    keepValue(std::move(value));
    const bool isList = specifier_ && !specifier_->values().empty();
    // A list row whose value matches no choice gets none here, and so shows an empty detail.
    const foundation::Value shown = isList ? specifier_->titleForValue(value_) : value_;
    detailTextLabel()->setText(shown.isNone() ? std::string() : shown.description());
}

}  // namespace settingsapp
