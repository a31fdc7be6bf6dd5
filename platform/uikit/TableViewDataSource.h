#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/IndexPath.h"

namespace uikit {

class TableView;
class TableViewCell;

// What a table shows, answered by the object that owns the rows. The methods
// that are not pure have the platform's answers for a data source that does
// not implement them.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource();

    // One section.
    virtual int numberOfSections(TableView& tableView);
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 IndexPath indexPath) = 0;
    // No header.
    virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, int section);
    // No row can be moved.
    virtual bool canMoveRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    // Told after the user dropped a dragged row at `to`; the table has already
    // moved it. Within one section `to` counts rows after the removal.
    virtual void moveRowAtIndexPath(TableView& tableView, IndexPath from, IndexPath to);
};

}  // namespace uikit
