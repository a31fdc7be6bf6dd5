/*
 * Supplies the answers for the optional data-source questions: one section, no header title, no
 * movable rows, and a move notice that does nothing.
 */
#include "platform/uikit/TableViewDataSource.h"

namespace uikit {

TableViewDataSource::~TableViewDataSource() = default;

int TableViewDataSource::numberOfSections(TableView&) {
    return 1;
}

std::optional<std::string> TableViewDataSource::titleForHeaderInSection(TableView&, int) {
    return std::nullopt;
}

bool TableViewDataSource::canMoveRowAtIndexPath(TableView&, IndexPath) {
    return false;
}

void TableViewDataSource::moveRowAtIndexPath(TableView&, IndexPath, IndexPath) {}

}  // namespace uikit
