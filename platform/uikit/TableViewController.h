#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/TableView.h"
#include "platform/uikit/TableViewDataSource.h"
#include "platform/uikit/TableViewDelegate.h"
#include "platform/uikit/ViewController.h"

namespace uikit {

// A screen that is one table (UITableViewController). Its view is a table of
// the style chosen at initialisation, made with this controller as its data
// source and delegate; the controller answers as an empty table until a
// subclass gives it rows.
class TableViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
  public:
    TableViewController();
    ~TableViewController() override;

    // The plain style.
    virtual bool init();
    // initWithStyle:
    virtual bool initWithStyle(TableViewStyle style);

    TableViewStyle style() const { return style_; }
    // The view, loaded on first use.
    std::shared_ptr<TableView> tableView();

    void loadView() override;

    int numberOfRowsInSection(TableView& tableView, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                         IndexPath indexPath) override;

  private:
    TableViewStyle style_ = TableViewStyle::plain;
};

}  // namespace uikit
