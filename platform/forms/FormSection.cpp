/*
 * Keeps a section's title, option bits and multivalued tag as given, and appends rows in the order
 * added.
 */
#include "platform/forms/FormSection.h"

namespace forms {

FormSection::FormSection(std::string title, unsigned options, std::string multivaluedTag)
    : title_(std::move(title)), options_(options), multivaluedTag_(std::move(multivaluedTag)) {}

void FormSection::addRow(FormRow row) {
    rows_.push_back(std::move(row));
}

}  // namespace forms
