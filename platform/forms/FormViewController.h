#pragma once

#include <string>

#include "platform/forms/Form.h"
#include "platform/runtime/Object.h"

namespace forms {

// A settings page that a navigation stack can push: a title over a grouped
// table built from a form.
class FormViewController : public runtime::Object {
  public:
    FormViewController();
    explicit FormViewController(std::string title);
    ~FormViewController() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    const Form& form() const { return form_; }
    void setForm(Form form) { form_ = std::move(form); }
    void addSection(FormSection section);

  private:
    std::string title_;
    Form form_;
};

}  // namespace forms
