#pragma once

#include <memory>
#include <string>

#include "platform/uikit/TableViewCell.h"

namespace uikit {

// One row of a table as a person sees it.
struct VisibleTableRow {
    // The cell the data source gave for the row.
    std::shared_ptr<TableViewCell> cell;
    std::string text;
    std::string detailText;
    bool hasImage = false;
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::standard;
    // Selected and showing it.
    bool highlighted = false;
    // The control beside the row in editing mode; none outside it.
    TableViewCellEditingStyle editingStyle = TableViewCellEditingStyle::none;
    bool indented = false;
    bool showsReorderControl = false;
};

}  // namespace uikit
