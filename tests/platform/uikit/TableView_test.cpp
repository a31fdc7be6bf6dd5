/*
 * Checks TableView against two data sources. PlainList answers only the required questions.
 * TwoLists answers them all, acts as the delegate, records moves and selections, and counts the
 * cells it builds. visibleSections() is the table's snapshot of what it shows, and textsOf reduces
 * it to names per section. The cases cover default answers, weak references, cell reuse on reload,
 * drag-to-move rules and tap selection.
 */
#include "platform/uikit/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

using Names = std::vector<std::string>;

// Only what a data source must answer; everything else is the platform's.
class PlainList : public TableViewDataSource {
  public:
    explicit PlainList(Names rows) : names(std::move(rows)) {}

    // Does not answer numberOfSections, so the table uses a single section.
    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(names.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath indexPath) override {
        auto cell = std::make_shared<TableViewCell>();
        cell->initWithStyle(TableViewCellStyle::standard, "");
        // The row indexes names directly, which relies on the table asking only for rows below the
        // count.
        cell->textLabel()->setText(names[indexPath.row]);
        return cell;
    }

    Names names;
};

// Two titled sections of names, moved and selected as the settings pages do
// it: the name is taken out of its list and put into the other at the
// destination row.
class TwoLists : public TableViewDataSource, public TableViewDelegate {
  public:
    // One moveRowAtIndexPath call; the defaulted == lets EXPECT_EQ compare whole lists of moves.
    struct Move {
        IndexPath from;
        IndexPath to;
        bool operator==(const Move&) const = default;
    };

    int numberOfSections(TableView&) override { return 2; }
    int numberOfRowsInSection(TableView&, int section) override {
        // Sections index lists[2], so only 0 and 1 are valid, which matches numberOfSections.
        return static_cast<int>(lists[section].size());
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, int section) override {
        return section == 0 ? "Enabled" : "Disabled";
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                         IndexPath indexPath) override {
        // Reuses a released cell first; a new cell is built only when none is waiting, and
        // cellsMade counts those.
        auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
        if (!cell) {
            cell = std::make_shared<TableViewCell>();
            cell->initWithStyle(TableViewCellStyle::subtitle, "cell");
            ++cellsMade;
        }
        // Rows in section 1 have no selection style, so a tap there is reported but not shown.
        cell->setSelectionStyle(indexPath.section == 0 ? TableViewCellSelectionStyle::standard
                                                       : TableViewCellSelectionStyle::none);
        cell->textLabel()->setText(lists[indexPath.section][indexPath.row]);
        cell->detailTextLabel()->setText("about " + lists[indexPath.section][indexPath.row]);
        return cell;
    }
    bool canMoveRowAtIndexPath(TableView&, IndexPath) override { return movable; }
    // The name is removed first, so to.row counts positions after the removal. For example, {0,0}
    // to {0,2}: A is removed, leaving B,C, and is inserted at 2, giving B,C,A.
    void moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override {
        moves.push_back({from, to});
        std::string name = lists[from.section][from.row];
        lists[from.section].erase(lists[from.section].begin() + from.row);
        lists[to.section].insert(lists[to.section].begin() + to.row, name);
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath indexPath) override {
        selections.push_back(indexPath);
    }
    // No editing style and no indent; the rows can still show a reorder control because they are
    // movable.
    TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath) override {
        return TableViewCellEditingStyle::none;
    }
    bool shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath) override { return false; }

    Names lists[2] = {{"A", "B", "C"}, {"D", "E"}};
    bool movable = true;
    int cellsMade = 0;
    std::vector<Move> moves;
    std::vector<IndexPath> selections;
};

// Gives one list of row texts per visible section, in display order.
std::vector<Names> textsOf(const std::vector<VisibleTableSection>& sections) {
    std::vector<Names> texts;
    for (const VisibleTableSection& section : sections) {
        Names& names = texts.emplace_back();
        for (const VisibleTableRow& row : section.rows)
            names.push_back(row.text);
    }
    return texts;
}

class TableViewTest : public UIKitFixture {
  protected:
    void SetUp() override {
        UIKitFixture::SetUp();
        makeTable();
    }

    // A new table over new lists.
    void makeTable() {
        lists = std::make_shared<TwoLists>();
        table = runtime::allocAs<TableView>("UITableView");
        table->initWithFrame({0, 0, 375, 667}, TableViewStyle::grouped);
        // The same object is the data source and the delegate. The table holds them weakly, so the
        // fixture's lists pointer keeps them alive.
        table->setDataSource(lists);
        table->setDelegate(lists);
    }

    std::shared_ptr<TwoLists> lists;
    std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, ShowsWhatTheDataSourceAnswers) {
    const auto sections = table->visibleSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].headerTitle, "Enabled");
    EXPECT_EQ(sections[1].headerTitle, "Disabled");
    EXPECT_EQ(textsOf(sections), (std::vector<Names>{{"A", "B", "C"}, {"D", "E"}}));
    const VisibleTableRow& row = sections[1].rows[0];
    EXPECT_EQ(row.detailText, "about D");
    EXPECT_FALSE(row.hasImage);
    EXPECT_EQ(row.selectionStyle, TableViewCellSelectionStyle::none);
    EXPECT_EQ(row.cell->style(), TableViewCellStyle::subtitle);
    EXPECT_EQ(row.editingStyle, TableViewCellEditingStyle::none);
    // Outside editing mode no reorder control is shown.
    EXPECT_FALSE(row.showsReorderControl);

    table->setEditing(true, false);
    const VisibleTableRow editing = table->visibleSections()[0].rows[0];
    EXPECT_EQ(editing.editingStyle, TableViewCellEditingStyle::none);
    EXPECT_FALSE(editing.indented);
    // In editing mode a movable row shows the reorder control even with editing style none.
    EXPECT_TRUE(editing.showsReorderControl);
}

TEST_F(TableViewTest, UnansweredQuestionsGetThePlatformsAnswers) {
    auto list = std::make_shared<PlainList>(Names{"A", "B"});
    table->setDataSource(list);
    // An empty pointer removes the delegate, so the table's own defaults apply.
    table->setDelegate({});
    table->setEditing(true, false);
    const auto sections = table->visibleSections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].headerTitle, std::nullopt);
    EXPECT_EQ(textsOf(sections), (std::vector<Names>{{"A", "B"}}));
    const VisibleTableRow& row = sections[0].rows[0];
    // Without a delegate, an editing row gets deletion style and is indented.
    EXPECT_EQ(row.editingStyle, TableViewCellEditingStyle::deletion);
    EXPECT_TRUE(row.indented);
    EXPECT_FALSE(row.showsReorderControl);
    // PlainList does not answer canMove, so the drag is refused and the order stays.
    EXPECT_FALSE(table->dragRow({0, 0}, {0, 1}));
    EXPECT_EQ(textsOf(table->visibleSections()), (std::vector<Names>{{"A", "B"}}));
}

TEST_F(TableViewTest, HoldsItsDataSourceAndDelegateWeakly) {
    // Builds the cells once while the lists are still alive.
    table->visibleSections();
    std::weak_ptr<TwoLists> weakLists = lists;
    lists.reset();
    EXPECT_TRUE(weakLists.expired());
    table->reloadData();
    // After a reload with the data source gone there are no sections, and a tap finds no row.
    EXPECT_TRUE(table->visibleSections().empty());
    EXPECT_FALSE(table->tapRow({0, 0}));
}

TEST_F(TableViewTest, ReloadHandsTheReleasedCellsOutAgain) {
    // Nothing has been shown yet, so no cell waits for reuse.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("cell"), nullptr);
    const auto before = table->visibleSections();
    // Five rows, and none reused yet, so five cells are built.
    EXPECT_EQ(lists->cellsMade, 5);
    table->tapRow({0, 1});

    lists->lists[1].push_back("F");
    table->reloadData();
    const auto after = table->visibleSections();
    // The reload hands back the five released cells; only F needs a new one, so the count goes
    // from 5 to 6.
    EXPECT_EQ(lists->cellsMade, 6);
    EXPECT_EQ(textsOf(after), (std::vector<Names>{{"A", "B", "C"}, {"D", "E", "F"}}));
    std::vector<std::shared_ptr<TableViewCell>> reused;
    for (const auto& section : after) {
        for (const auto& row : section.rows) {
            // The tapped row's selection does not carry over to a reused cell.
            EXPECT_FALSE(row.cell->isSelected());
            reused.push_back(row.cell);
        }
    }
    for (const auto& section : before) {
        for (const auto& row : section.rows)
            EXPECT_NE(std::find(reused.begin(), reused.end(), row.cell), reused.end());
    }
    // No cell was ever released under "other".
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("other"), nullptr);
}

TEST_F(TableViewTest, DropMovesTheRowAndTellsTheDataSourceOnce) {
    struct Case {
        const char* name;
        IndexPath from;
        IndexPath to;
        std::vector<Names> shown;
    };
    const std::vector<Names> unchanged{{"A", "B", "C"}, {"D", "E"}};
    // In its own section a row can go to positions 0 to count-1, and {0,3} is refused. In the
    // other section it can also go to the end, so {1,2} appends. A drop where the row started,
    // into a missing section or from a missing row is refused with no call.
    for (const Case& drop : {
             Case{"down in its section", {0, 0}, {0, 2}, {{"B", "C", "A"}, {"D", "E"}}},
             Case{"up in its section", {0, 2}, {0, 0}, {{"C", "A", "B"}, {"D", "E"}}},
             Case{"to the end of the other", {0, 1}, {1, 2}, {{"A", "C"}, {"D", "E", "B"}}},
             Case{"to the top of the other", {1, 1}, {0, 0}, {{"E", "A", "B", "C"}, {"D"}}},
             Case{"where it started", {1, 0}, {1, 0}, unchanged},
             Case{"past its section's end", {0, 0}, {0, 3}, unchanged},
             Case{"into no section", {0, 0}, {2, 0}, unchanged},
             Case{"from no row", {1, 2}, {0, 0}, unchanged},
         }) {
        SCOPED_TRACE(drop.name);
        makeTable();
        table->setEditing(true, false);
        // A changed result must mean exactly one move call with the same two paths; unchanged
        // cases expect none.
        const bool moves = drop.shown != unchanged;
        EXPECT_EQ(table->dragRow(drop.from, drop.to), moves);
        const std::vector<TwoLists::Move> expectedMoves =
            moves ? std::vector<TwoLists::Move>{{drop.from, drop.to}}
                  : std::vector<TwoLists::Move>{};
        EXPECT_EQ(lists->moves, expectedMoves);
        EXPECT_EQ(textsOf(table->visibleSections()), drop.shown);
        // The table's own order agrees with the data source's.
        table->reloadData();
        EXPECT_EQ(textsOf(table->visibleSections()), drop.shown);
    }
}

TEST_F(TableViewTest, RowsMoveOnlyInEditingModeAndWhereTheDataSourceAllows) {
    // Not in editing mode, so the drag is refused.
    EXPECT_FALSE(table->dragRow({0, 0}, {0, 1}));
    table->setEditing(true, true);
    // canMoveRowAtIndexPath now says no, so even in editing mode the drag is refused and the data
    // source is not told.
    lists->movable = false;
    EXPECT_FALSE(table->dragRow({0, 0}, {0, 1}));
    EXPECT_TRUE(lists->moves.empty());
    EXPECT_EQ(textsOf(table->visibleSections())[0], (Names{"A", "B", "C"}));
}

TEST_F(TableViewTest, TapSelectsUnlessEditingForbidsIt) {
    struct Case {
        bool editing;
        bool allowsSelectionDuringEditing;
        bool selects;
    };
    for (const Case& tap :
         {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << tap.editing << tap.allowsSelectionDuringEditing);
        makeTable();
        table->setEditing(tap.editing, false);
        table->setAllowsSelectionDuringEditing(tap.allowsSelectionDuringEditing);
        EXPECT_EQ(table->tapRow({0, 1}), tap.selects);
        const std::vector<IndexPath> expectedSelections =
            tap.selects ? std::vector<IndexPath>{{0, 1}} : std::vector<IndexPath>{};
        EXPECT_EQ(lists->selections, expectedSelections);
        // The tapped row in section 0 shows its highlight only when the tap selected it.
        EXPECT_EQ(table->visibleSections()[0].rows[1].highlighted, tap.selects);
    }
}

TEST_F(TableViewTest, RowWithoutSelectionStyleReportsTheTapButDoesNotShowIt) {
    table->tapRow({0, 0});
    // The first tap selected {0,0}; this tap on a row of the "none" section is still reported.
    EXPECT_TRUE(table->tapRow({1, 1}));
    EXPECT_EQ(lists->selections, (std::vector<IndexPath>{{0, 0}, {1, 1}}));
    const auto sections = table->visibleSections();
    // The selection moved from {0,0} to {1,1}. The new cell is selected but not highlighted
    // because its style is none.
    EXPECT_FALSE(sections[0].rows[0].cell->isSelected());
    EXPECT_TRUE(sections[1].rows[1].cell->isSelected());
    EXPECT_FALSE(sections[1].rows[1].highlighted);
    // Section 1 has two rows, so {1,2} is not a row and the tap fails.
    EXPECT_FALSE(table->tapRow({1, 2}));
}

TEST_F(TableViewTest, CellStylesArriveAsNumbersThroughTheRuntime) {
    auto cell = runtime::allocAs<TableViewCell>("UITableViewCell");
    // The style arrives through the runtime as the number 3, which becomes subtitle; the cell's
    // default frame is 320 by 44.
    runtime::msgSend(cell, "initWithStyle:reuseIdentifier:", 3, std::string("cell"));
    EXPECT_EQ(cell->style(), TableViewCellStyle::subtitle);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->frame(), (Rect{0, 0, 320, 44}));
    EXPECT_EQ(runtime::msgSend<std::shared_ptr<Label>>(cell, "textLabel"), cell->textLabel());
}

}  // namespace
}  // namespace uikit
