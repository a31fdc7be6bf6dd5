/*
 * Builds a table row with its labels and image view made up front, and gives every cell the same
 * starting frame. It manages the accessory view as a subview and resets only the selection when
 * the table reuses the cell.
 */
#include "platform/uikit/TableViewCell.h"

namespace uikit {

namespace {

// A new cell's size on the platform, until a table lays it out.
constexpr Rect kInitialCellFrame{0, 0, 320, 44};

}  // namespace

TableViewCell::TableViewCell()
    : textLabel_(std::make_shared<Label>()),
      detailTextLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {}

TableViewCell::~TableViewCell() = default;

bool TableViewCell::initWithStyle(TableViewCellStyle style, std::string reuseIdentifier) {
    style_ = style;
    reuseIdentifier_ = std::move(reuseIdentifier);
    // The style and identifier are stored first, and the frame is the fixed starting size.
    return initWithFrame(kInitialCellFrame);
}

bool TableViewCell::showsSelection() const {
    // Selection and its display are separate, so a cell with selection style none can be selected
    // without showing it.
    return selected_ && selectionStyle_ != TableViewCellSelectionStyle::none;
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // Setting the same view again is a no-op, so the view is not removed and re-added.
    if (accessoryView_ == view)
        return;
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_)
        addSubview(accessoryView_);
}

void TableViewCell::prepareForReuse() {
    // Text, image and accessory view are kept, so the data source must set them again when it
    // reuses the cell.
    selected_ = false;
}

}  // namespace uikit
