/*
 * Builds a table view controller through the runtime with both initializers. Each must give a
 * table view of the matching style, used as its view and lazily loaded, with the controller as
 * both data source and delegate.
 */
#include "platform/uikit/TableViewController.h"

#include <gtest/gtest.h>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

using TableViewControllerTest = UIKitFixture;

TEST_F(TableViewControllerTest, ItsViewIsATableOfTheChosenStyleThatItFeedsAndHears) {
    // Plain "init" gives a plain table, and "initWithStyle:" is given grouped, passed as an int
    // through the runtime.
    for (const auto& [selector, style] : {std::pair{"init", TableViewStyle::plain},
                                          std::pair{"initWithStyle:", TableViewStyle::grouped}}) {
        SCOPED_TRACE(selector);
        // Alloc and init are separate messages, and init's result replaces the allocated object.
        runtime::Id made = runtime::classNamed("UITableViewController")->alloc();
        made = std::string_view(selector) == "init"
                   ? runtime::msgSend<runtime::Id>(made, "init")
                   : runtime::msgSend<runtime::Id>(made, "initWithStyle:", static_cast<int>(style));
        const auto controller = std::dynamic_pointer_cast<TableViewController>(made);
        ASSERT_TRUE(controller);
        // The view is not loaded yet; asking for tableView below loads it, and the table is the
        // controller's view.
        EXPECT_FALSE(controller->isViewLoaded());
        const std::shared_ptr<TableView> table =
            runtime::msgSend<std::shared_ptr<TableView>>(controller, "tableView");
        ASSERT_TRUE(table);
        EXPECT_EQ(table, controller->view());
        EXPECT_EQ(table->style(), style);
        // One object serves as both the table's data source and its delegate.
        EXPECT_EQ(table->dataSource().get(), static_cast<TableViewDataSource*>(controller.get()));
        EXPECT_EQ(table->delegate().get(), static_cast<TableViewDelegate*>(controller.get()));
        // Until a subclass gives it rows, one empty section.
        const std::vector<VisibleTableSection> sections = table->visibleSections();
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_TRUE(sections[0].rows.empty());
    }
}

}  // namespace
}  // namespace uikit
