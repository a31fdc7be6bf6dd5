/*
 * Supplies the delegate answers: selecting a row does nothing, and rows in editing mode show the
 * deletion style and are indented.
 */
#include "platform/uikit/TableViewDelegate.h"

namespace uikit {

TableViewDelegate::~TableViewDelegate() = default;

void TableViewDelegate::didSelectRowAtIndexPath(TableView&, IndexPath) {}

TableViewCellEditingStyle TableViewDelegate::editingStyleForRowAtIndexPath(TableView&, IndexPath) {
    return TableViewCellEditingStyle::deletion;
}

bool TableViewDelegate::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath) {
    return true;
}

}  // namespace uikit
