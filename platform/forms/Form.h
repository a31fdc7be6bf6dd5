#pragma once

#include <vector>

#include "platform/forms/FormSection.h"

namespace forms {

// The sections of a page, in the order they are shown.
class Form {
  public:
    const std::vector<FormSection>& sections() const { return sections_; }
    void addSection(FormSection section);

  private:
    std::vector<FormSection> sections_;
};

}  // namespace forms
