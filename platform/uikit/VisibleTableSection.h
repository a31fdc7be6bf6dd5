#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/VisibleTableRow.h"

namespace uikit {

// One section of a table as a person sees it: its header, if any, and its rows
// from top to bottom.
struct VisibleTableSection {
    std::optional<std::string> headerTitle;
    std::vector<VisibleTableRow> rows;
};

}  // namespace uikit
