/*
 * Builds form pages: make allocates one through the runtime class named FormViewController, and
 * addSection appends a section to the page's form.
 */
#include "platform/forms/FormViewController.h"

#include "platform/runtime/ClassTable.h"

namespace forms {

FormViewController::FormViewController() = default;

FormViewController::FormViewController(std::string title) : ViewController(std::move(title)) {}

FormViewController::~FormViewController() = default;

std::shared_ptr<FormViewController> FormViewController::make() {
    return runtime::allocAsOrMake<FormViewController>("FormViewController");
}

void FormViewController::addSection(FormSection section) {
    form_.addSection(std::move(section));
}

}  // namespace forms
