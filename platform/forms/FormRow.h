#pragma once

#include <string>

namespace forms {

// One row of a section: the tag it is known by and the title it shows.
struct FormRow {
    std::string tag;
    std::string title;

    bool operator==(const FormRow&) const = default;
};

}  // namespace forms
