/*
 * Serves two entry lists to a grouped table that stays in editing mode. Section 0 is the enabled
 * list, and any other section number, 1 or -1 alike, is the disabled list. A move takes the entry
 * out of its list and inserts it at the destination row. It then calls the subclass's
 * storeEnabledList. Subclasses fill both lists: storedList reads a saved list and entriesNotIn
 * gives what is left over.
 */
#include "overlay/EnabledListController.h"

#include <algorithm>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

EnabledListController::EnabledListController() = default;

EnabledListController::~EnabledListController() = default;

bool EnabledListController::init() {
    return TableViewController::initWithStyle(uikit::TableViewStyle::grouped);
}

// The asked style is ignored, as in init and initWithCoder.
bool EnabledListController::initWithStyle(uikit::TableViewStyle) {
    return TableViewController::initWithStyle(uikit::TableViewStyle::grouped);
}

bool EnabledListController::initWithCoder(const runtime::Id&) {
    return TableViewController::initWithStyle(uikit::TableViewStyle::grouped);
}

int EnabledListController::numberOfSections(uikit::TableView&) {
    return 2;
}

int EnabledListController::numberOfRowsInSection(uikit::TableView&, int section) {
    return static_cast<int>(listOfSection(section).size());
}

bool EnabledListController::canMoveRowAtIndexPath(uikit::TableView&, uikit::IndexPath) {
    return true;
}

void EnabledListController::moveRowAtIndexPath(uikit::TableView&,
                                               uikit::IndexPath from,
                                               uikit::IndexPath to) {
    foundation::Array& source = listOfSection(from.section);
    foundation::Array& destination = listOfSection(to.section);
    // Within one list the destination counts the places left after removal.
    const int places = static_cast<int>(destination.size()) - (&source == &destination ? 1 : 0);
    if (from.row < 0 || from.row >= static_cast<int>(source.size()) || to.row < 0 ||
        to.row > places)
        return;
    // The entry is erased before the insert, so within one list the destination row counts the
    // shortened list: moving row 0 to row 2 of A, B, C gives B, C, A.
    foundation::Value entry = std::move(source[from.row]);
    source.erase(source.begin() + from.row);
    destination.insert(destination.begin() + to.row, std::move(entry));
    storeEnabledList();
}

uikit::TableViewCellEditingStyle EnabledListController::editingStyleForRowAtIndexPath(
    uikit::TableView&,
    uikit::IndexPath) {
    return uikit::TableViewCellEditingStyle::none;
}

bool EnabledListController::shouldIndentWhileEditingRowAtIndexPath(uikit::TableView&,
                                                                   uikit::IndexPath) {
    return false;
}

void EnabledListController::addMethods(runtime::Class& cls) {
    cls.setMethod("initWithCoder:", [](const runtime::Id& self, runtime::Arguments& arguments) {
        // The coder is the first argument when there is one. The selector answers self when the
        // grouped init succeeds and an empty id when it fails.
        const runtime::Id coder =
            arguments.empty() ? nullptr : runtime::anyAs<runtime::Id>(arguments[0]);
        return std::any(dynamic_cast<EnabledListController&>(*self).initWithCoder(coder)
                            ? self
                            : runtime::Id());
    });
}

void EnabledListController::prepareEditingTable() {
    const std::shared_ptr<uikit::TableView> table = tableView();
    auto page = std::dynamic_pointer_cast<EnabledListController>(self());
    // Without a table, or a page of this class, nothing is changed.
    if (!table || !page)
        return;
    table->setEditing(true, false);
    table->setDelegate(std::shared_ptr<uikit::TableViewDelegate>(page));
    table->setDataSource(std::shared_ptr<uikit::TableViewDataSource>(page));
    table->setAllowsSelectionDuringEditing(true);
}

std::shared_ptr<uikit::TableViewCell> EnabledListController::reusableCell(
    uikit::TableView& tableView,
    uikit::TableViewCellSelectionStyle selectionStyle) {
    constexpr const char* kIdentifier = "cell";
    std::shared_ptr<uikit::TableViewCell> cell =
        tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = runtime::allocAsOrMake<uikit::TableViewCell>("UITableViewCell");
        cell->initWithStyle(uikit::TableViewCellStyle::subtitle, kIdentifier);
        // The selection style is set only on a new cell; a reused cell keeps the one it had.
        cell->setSelectionStyle(selectionStyle);
    }
    return cell;
}

foundation::Array& EnabledListController::listOfSection(int section) {
    return section == 0 ? enabled_ : disabled_;
}

const foundation::Value* EnabledListController::entryAt(uikit::IndexPath indexPath) {
    const foundation::Array& list = listOfSection(indexPath.section);
    // A negative row, or one at or past the list's end, gives null.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(list.size()))
        return nullptr;
    return &list[indexPath.row];
}

foundation::Array EnabledListController::storedList(
    const std::optional<foundation::Dictionary>& dictionary,
    std::string_view key) {
    if (!dictionary)
        return {};
    const auto found = dictionary->find(key);
    // A value under the key that is not an array counts as no list.
    const foundation::Array* list = found != dictionary->end() ? found->second.asArray() : nullptr;
    return list ? *list : foundation::Array();
}

foundation::Array EnabledListController::entriesNotIn(const foundation::Array& all,
                                                      const foundation::Array& taken) {
    foundation::Array rest;
    // The order follows `all`, and each repeat in `all` is kept unless `taken` holds it: all A, B,
    // C with taken B gives A, C.
    std::copy_if(all.begin(), all.end(), std::back_inserter(rest), [&](const auto& entry) {
        return std::find(taken.begin(), taken.end(), entry) == taken.end();
    });
    return rest;
}

}  // namespace quillet
