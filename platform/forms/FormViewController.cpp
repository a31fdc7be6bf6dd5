#include "platform/forms/FormViewController.h"

namespace forms {

FormViewController::FormViewController() = default;

FormViewController::FormViewController(std::string title) : title_(std::move(title)) {}

FormViewController::~FormViewController() = default;

void FormViewController::addSection(FormSection section) {
    form_.addSection(std::move(section));
}

}  // namespace forms
