#pragma once

#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/uikit/ViewController.h"

namespace forms {

// A settings page that a navigation stack can push: a title over a grouped
// table built from a form.
class FormViewController : public uikit::ViewController {
  public:
    FormViewController();
    explicit FormViewController(std::string title);
    ~FormViewController() override;

    // A new page, allocated through the runtime's FormViewController class
    // where it is known, so that code walking controllers by class name finds
    // a view controller.
    static std::shared_ptr<FormViewController> make();

    const Form& form() const { return form_; }
    void setForm(Form form) { form_ = std::move(form); }
    void addSection(FormSection section);

  private:
    Form form_;
};

}  // namespace forms
