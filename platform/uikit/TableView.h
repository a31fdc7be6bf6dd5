#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/IndexPath.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TableViewDataSource.h"
#include "platform/uikit/TableViewDelegate.h"
#include "platform/uikit/View.h"
#include "platform/uikit/VisibleTableSection.h"

namespace uikit {

enum class TableViewStyle : int {
    plain = 0,
    grouped = 1,
};

// Rows in sections, filled from a data source and reacting through a delegate.
// Both are held weakly, as the platform holds them: the object that owns the
// table usually is its data source and delegate.
//
// The table asks its data source for everything the first time it is looked
// at, and again at every reloadData. Cells that reloadData takes off screen
// are kept by reuse identifier for dequeueReusableCellWithIdentifier.
class TableView : public View {
  public:
    TableView();
    ~TableView() override;

    using View::initWithFrame;
    // initWithFrame:style:
    bool initWithFrame(Rect frame, TableViewStyle style);

    TableViewStyle style() const { return style_; }

    bool isEditing() const { return editing_; }
    // The table's layout changes only; the data source is not asked again.
    void setEditing(bool editing, bool animated = false);
    // Off by default: a row tapped in editing mode is not selected.
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // A new data source is asked afresh when the table is next looked at.
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // A cell kept for reuse under `identifier`, readied by prepareForReuse;
    // nothing when none is free.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(std::string_view identifier);
    // Asks the data source for sections, headers, rows and cells again. The
    // cells shown until now become free for reuse.
    void reloadData();

    // What a person sees and does.

    // Every section with its header and its rows' cells.
    std::vector<VisibleTableSection> visibleSections();
    // Drops the row at `from`, dragged by its reorder control, at `to`: only in
    // editing mode, for a row the data source lets move, at a place a row can
    // take. The table moves the row, then tells the data source once. Answers
    // whether the row moved; a drop where it started moves nothing.
    bool dragRow(IndexPath from, IndexPath to);
    // Selects the row (the one selected before is deselected) and tells the
    // delegate; in editing mode only when allowsSelectionDuringEditing. A cell
    // whose selection style is none is selected all the same but does not
    // show it. Answers whether the row was selected.
    bool tapRow(IndexPath indexPath);

  private:
    struct Section {
        std::optional<std::string> headerTitle;
        std::vector<std::shared_ptr<TableViewCell>> cells;
    };

    void loadIfNeeded();
    std::shared_ptr<TableViewCell> cellAt(IndexPath indexPath) const;
    bool canDrop(IndexPath from, IndexPath to) const;
    // The delegate, or one with the platform's answers when there is none.
    std::shared_ptr<TableViewDelegate> delegateOrDefault() const;

    TableViewStyle style_ = TableViewStyle::plain;
    bool editing_ = false;
    bool allowsSelectionDuringEditing_ = false;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    bool loaded_ = false;
    std::vector<Section> sections_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>, std::less<>> reusableCells_;
};

}  // namespace uikit
