/*
 * Builds a controller whose view is a table. The style stored by init or initWithStyle is used
 * later, in loadView, where the table is created and wired to this same controller as its data
 * source and delegate. tableView() goes through view(), so the first call loads the table, and
 * casts the result back. The row methods answer zero rows and no cell.
 */
#include "platform/uikit/TableViewController.h"

#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Screen.h"

namespace uikit {

TableViewController::TableViewController() = default;

TableViewController::~TableViewController() = default;

bool TableViewController::init() {
    return initWithStyle(TableViewStyle::plain);
}

bool TableViewController::initWithStyle(TableViewStyle style) {
    style_ = style;
    return true;
}

std::shared_ptr<TableView> TableViewController::tableView() {
    // Empty when the loaded view is not a TableView, for instance after setView with another kind
    // of view.
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView() {
    auto table = runtime::allocAsOrMake<TableView>("UITableView");
    table->initWithFrame(Screen::main().bounds(), style_);
    // self() is empty unless the controller is owned by a shared_ptr; in that case the table gets
    // no data source or delegate.
    if (auto controller = std::dynamic_pointer_cast<TableViewController>(self())) {
        table->setDataSource(std::shared_ptr<TableViewDataSource>(controller));
        table->setDelegate(std::shared_ptr<TableViewDelegate>(controller));
    }
    setView(table);
}

int TableViewController::numberOfRowsInSection(TableView&, int) {
    return 0;
}

std::shared_ptr<TableViewCell> TableViewController::cellForRowAtIndexPath(TableView&, IndexPath) {
    return nullptr;
}

}  // namespace uikit
