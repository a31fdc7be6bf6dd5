#pragma once

#include "platform/uikit/IndexPath.h"
#include "platform/uikit/TableViewCell.h"

namespace uikit {

class TableView;

// What a table asks about its rows' behaviour. Every method has the
// platform's answer for a delegate that does not implement it.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate();

    // Nothing happens.
    virtual void didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    // Rows in editing mode show the delete control.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView,
                                                                    IndexPath indexPath);
    // Rows in editing mode are indented.
    virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView& tableView, IndexPath indexPath);
};

}  // namespace uikit
