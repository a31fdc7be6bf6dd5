/*
 * Keeps a table's rows as cells built from a data source, and turns a person's taps and drags into
 * selection changes and calls to the delegate or data source. Loading is lazy: visibleSections,
 * dragRow and tapRow first call loadIfNeeded, which runs reloadData while loaded_ is off, and
 * setDataSource turns loaded_ off. reloadData moves the cells it replaces into a pool keyed by
 * reuse identifier. dequeueReusableCellWithIdentifier hands cells out of that pool until the next
 * reload empties it. Data source and delegate are weak, so each use locks them first and copes
 * with their absence.
 */
#include "platform/uikit/TableView.h"

#include <algorithm>

namespace uikit {

TableView::TableView() = default;

TableView::~TableView() = default;

bool TableView::initWithFrame(Rect frame, TableViewStyle style) {
    // The style is stored first, and the result is whatever View's initializer answers.
    style_ = style;
    return initWithFrame(frame);
}

void TableView::setEditing(bool editing, bool) {
    // The animated flag is ignored. Only the flag changes, and editing details appear at the next
    // visibleSections.
    editing_ = editing;
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Nothing is reloaded here. The old cells stay in sections_ until the next look, when
    // reloadData puts them in the pool.
    loaded_ = false;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    std::string_view identifier) {
    // The std::less<> comparator lets the string_view be looked up without building a string.
    auto free = reusableCells_.find(identifier);
    if (free == reusableCells_.end() || free->second.empty())
        return nullptr;
    // Cells are handed out last in, first out, and each is removed from the pool so it is handed
    // out only once.
    std::shared_ptr<TableViewCell> cell = std::move(free->second.back());
    free->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void TableView::reloadData() {
    // Set before the data source is asked, so a data source that looks at the table during the
    // reload does not start another reload.
    loaded_ = true;
    // Only the cells this reload takes off screen are kept, so a data source
    // that never dequeues does not make the pool grow.
    reusableCells_.clear();
    for (const Section& section : sections_) {
        for (const std::shared_ptr<TableViewCell>& cell : section.cells) {
            if (!cell->reuseIdentifier().empty())
                reusableCells_[cell->reuseIdentifier()].push_back(cell);
        }
    }
    // While the reload runs the table has no rows, so cellAt finds nothing.
    sections_.clear();
    // Held for the whole reload, in case the last owner lets go meanwhile.
    std::shared_ptr<TableViewDataSource> source = dataSource_.lock();
    // Without a data source the table stays empty but counts as loaded.
    if (!source)
        return;
    // A negative count is read as zero; for example, -2 sections gives an empty table.
    std::vector<Section> sections(std::max(0, source->numberOfSections(*this)));
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        sections[s].headerTitle = source->titleForHeaderInSection(*this, s);
        const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            // The data source may dequeue here, taking the cells pooled above.
            std::shared_ptr<TableViewCell> cell = source->cellForRowAtIndexPath(*this, {s, r});
            // The platform stops the app on a missing cell; a blank row keeps
            // the index paths of the rows below it right.
            if (!cell) {
                cell = std::make_shared<TableViewCell>();
                // The blank cell has no reuse identifier, so the next reload drops it.
                cell->initWithStyle(TableViewCellStyle::standard, {});
            }
            sections[s].cells.push_back(std::move(cell));
        }
    }
    // The new rows replace the old ones only once every cell has been made.
    sections_ = std::move(sections);
}

std::vector<VisibleTableSection> TableView::visibleSections() {
    loadIfNeeded();
    const std::shared_ptr<TableViewDataSource> source = dataSource_.lock();
    // Falls back to a default delegate, so the editing answers below never need a null check.
    const std::shared_ptr<TableViewDelegate> delegate = delegateOrDefault();
    // A copy: the delegate's answers may change the table.
    const std::vector<Section> sections = sections_;
    std::vector<VisibleTableSection> visible;
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        VisibleTableSection& section = visible.emplace_back();
        section.headerTitle = sections[s].headerTitle;
        for (int r = 0; r < static_cast<int>(sections[s].cells.size()); ++r) {
            const std::shared_ptr<TableViewCell>& cell = sections[s].cells[r];
            VisibleTableRow& row = section.rows.emplace_back();
            row.cell = cell;
            row.text = cell->textLabel()->text();
            row.detailText = cell->detailTextLabel()->text();
            row.hasImage = cell->imageView()->image() != nullptr;
            row.selectionStyle = cell->selectionStyle();
            row.highlighted = cell->showsSelection();
            // Outside editing mode the editing fields keep their defaults, and neither the
            // delegate nor the data source is asked.
            if (editing_) {
                const IndexPath indexPath{s, r};
                row.editingStyle = delegate->editingStyleForRowAtIndexPath(*this, indexPath);
                row.indented = delegate->shouldIndentWhileEditingRowAtIndexPath(*this, indexPath);
                // Without a data source no row shows a reorder control.
                row.showsReorderControl = source && source->canMoveRowAtIndexPath(*this, indexPath);
            }
        }
    }
    return visible;
}

bool TableView::dragRow(IndexPath from, IndexPath to) {
    loadIfNeeded();
    // A drop on the starting place, or on a place the row cannot take, is refused before the data
    // source is asked.
    if (!editing_ || from == to || !canDrop(from, to))
        return false;
    const std::shared_ptr<TableViewDataSource> source = dataSource_.lock();
    // Only the row being dragged is checked with the data source, not the place it is dropped on.
    if (!source || !source->canMoveRowAtIndexPath(*this, from))
        return false;
    auto& fromCells = sections_[from.section].cells;
    std::shared_ptr<TableViewCell> cell = std::move(fromCells[from.row]);
    // Erase first, then insert. Example: rows A, B, C, dragged from 0 to 2, become B, C after the
    // erase and B, C, A after the insert.
    fromCells.erase(fromCells.begin() + from.row);
    auto& toCells = sections_[to.section].cells;
    toCells.insert(toCells.begin() + to.row, std::move(cell));
    // The data source hears of the move once, with the original paths, after the table already
    // shows it.
    source->moveRowAtIndexPath(*this, from, to);
    return true;
}

bool TableView::tapRow(IndexPath indexPath) {
    loadIfNeeded();
    const std::shared_ptr<TableViewCell> cell = cellAt(indexPath);
    // A refused tap returns before anything changes, so the earlier selection stays.
    if (!cell || (editing_ && !allowsSelectionDuringEditing_))
        return false;
    // Every cell in every section is cleared, so at most one row is selected.
    for (const Section& section : sections_) {
        for (const std::shared_ptr<TableViewCell>& other : section.cells)
            other->setSelected(false);
    }
    cell->setSelected(true);
    // Only a real delegate is told; no default one is made here.
    if (const std::shared_ptr<TableViewDelegate> delegate = delegate_.lock())
        delegate->didSelectRowAtIndexPath(*this, indexPath);
    return true;
}

void TableView::loadIfNeeded() {
    if (!loaded_)
        reloadData();
}

std::shared_ptr<TableViewCell> TableView::cellAt(IndexPath indexPath) const {
    // A negative or past-the-end section or row gives nothing.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size()))
        return nullptr;
    const auto& cells = sections_[indexPath.section].cells;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(cells.size()))
        return nullptr;
    return cells[indexPath.row];
}

bool TableView::canDrop(IndexPath from, IndexPath to) const {
    if (!cellAt(from) || to.section < 0 || to.section >= static_cast<int>(sections_.size()))
        return false;
    // Within its own section the row takes one of the places the others leave.
    const int places =
        static_cast<int>(sections_[to.section].cells.size()) + (to.section == from.section ? 0 : 1);
    return to.row >= 0 && to.row < places;
}

std::shared_ptr<TableViewDelegate> TableView::delegateOrDefault() const {
    if (std::shared_ptr<TableViewDelegate> delegate = delegate_.lock())
        return delegate;
    // A new default delegate is made on each call and never stored, so delegate_ stays empty.
    return std::make_shared<TableViewDelegate>();
}

}  // namespace uikit
