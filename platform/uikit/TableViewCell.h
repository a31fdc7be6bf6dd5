#pragma once

#include <memory>
#include <string>

#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

namespace uikit {

enum class TableViewCellStyle : int {
    // The platform's default style: one line of text beside an optional image.
    standard = 0,
    value1 = 1,
    value2 = 2,
    // A title line with a smaller detail line below it.
    subtitle = 3,
};

enum class TableViewCellSelectionStyle : int {
    // The row never shows its selection.
    none = 0,
    blue = 1,
    gray = 2,
    standard = 3,
};

enum class TableViewCellEditingStyle : int {
    none = 0,
    deletion = 1,
    insertion = 2,
};

// One row of a table. Its text label, detail text label and image view always
// exist here (the platform makes them on first use), so callers never meet an
// absent label.
class TableViewCell : public View {
  public:
    TableViewCell();
    ~TableViewCell() override;

    // initWithStyle:reuseIdentifier:. An empty identifier means the cell is
    // never kept for reuse.
    bool initWithStyle(TableViewCellStyle style, std::string reuseIdentifier);

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    // A selected cell shows it unless its selection style is none.
    bool showsSelection() const;

    // Shown at the trailing edge; the cell becomes its superview.
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    // The cell lays itself out again before it is next drawn; counted so that
    // callers can see that it was asked.
    void setNeedsLayout() { ++layoutRequests_; }
    int layoutRequests() const { return layoutRequests_; }

    // Called by the table just before it hands out this cell again; clears
    // the selection.
    virtual void prepareForReuse();

  private:
    TableViewCellStyle style_ = TableViewCellStyle::standard;
    std::string reuseIdentifier_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::standard;
    bool selected_ = false;
    std::shared_ptr<View> accessoryView_;
    int layoutRequests_ = 0;
};

}  // namespace uikit
