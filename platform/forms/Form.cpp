/*
 * Sections are appended, so the order shown is the order added.
 */
#include "platform/forms/Form.h"

namespace forms {

void Form::addSection(FormSection section) {
    sections_.push_back(std::move(section));
}

}  // namespace forms
