#pragma once

#include <string>
#include <vector>

#include "platform/forms/FormRow.h"

namespace forms {

// Option bits of a section: what the user may do to its rows.
inline constexpr unsigned kSectionRowsInsertable = 1;
inline constexpr unsigned kSectionRowsDeletable = 2;
inline constexpr unsigned kSectionRowsReorderable = 4;

// A titled group of rows in a grouped table. A multivalued section edits a
// list stored under its tag.
class FormSection {
  public:
    explicit FormSection(std::string title, unsigned options = 0, std::string multivaluedTag = {});

    const std::string& title() const { return title_; }
    unsigned options() const { return options_; }
    // True when every bit of `option` is set.
    bool hasOption(unsigned option) const { return (options_ & option) == option; }
    const std::string& multivaluedTag() const { return multivaluedTag_; }

    const std::vector<FormRow>& rows() const { return rows_; }
    void addRow(FormRow row);

  private:
    std::string title_;
    unsigned options_;
    std::string multivaluedTag_;
    std::vector<FormRow> rows_;
};

}  // namespace forms
