#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"
#include "platform/uikit/TableViewController.h"

namespace runtime {
class Class;
}

namespace quillet {

// A settings page that orders a stored list: a grouped table, in editing mode
// from load on, whose section 0 shows the enabled entries in their stored
// order and whose every other section number stands for the disabled ones,
// for the row count and the move alike. Every row can be dragged, within and
// between the sections; after each move the page stores its enabled list.
//
// The lists hold the entries as they were read, so an entry of a hand-edited
// file that is not a text is moved and stored back like any other.
class EnabledListController : public uikit::TableViewController {
  public:
    EnabledListController();
    ~EnabledListController() override;

    // The grouped style, whatever is asked.
    bool init() override;
    bool initWithStyle(uikit::TableViewStyle style) override;
    // initWithCoder:: the grouped style; nothing is decoded.
    bool initWithCoder(const runtime::Id& coder);

    int numberOfSections(uikit::TableView& tableView) override;
    int numberOfRowsInSection(uikit::TableView& tableView, int section) override;
    bool canMoveRowAtIndexPath(uikit::TableView& tableView, uikit::IndexPath indexPath) override;
    // Takes the entry out of the source row's list and puts it into the
    // destination's at the destination row, then stores. A move the lists
    // cannot take (a row outside them) changes and stores nothing.
    void moveRowAtIndexPath(uikit::TableView& tableView,
                            uikit::IndexPath from,
                            uikit::IndexPath to) override;
    // No insert or delete control, no indent: only the reorder control.
    uikit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(
        uikit::TableView& tableView,
        uikit::IndexPath indexPath) override;
    bool shouldIndentWhileEditingRowAtIndexPath(uikit::TableView& tableView,
                                                uikit::IndexPath indexPath) override;

  protected:
    // The page's class operations that the runtime sends by name.
    static void addMethods(runtime::Class& cls);

    // Puts the table into editing mode, without animation, makes the page its
    // delegate and data source and keeps rows selectable while editing.
    void prepareEditingTable();
    // After every move: the enabled list as it now stands goes to the file.
    virtual void storeEnabledList() = 0;

    foundation::Array& enabledList() { return enabled_; }
    const foundation::Array& enabledList() const { return enabled_; }
    foundation::Array& disabledList() { return disabled_; }
    const foundation::Array& disabledList() const { return disabled_; }
    // A cell with the reuse identifier "cell" from the table; when none is
    // free, a new subtitle cell with that identifier and `selectionStyle`.
    static std::shared_ptr<uikit::TableViewCell> reusableCell(
        uikit::TableView& tableView,
        uikit::TableViewCellSelectionStyle selectionStyle);
    // The list that `section` stands for.
    foundation::Array& listOfSection(int section);
    // The entry a row shows; nothing for a row outside the lists.
    const foundation::Value* entryAt(uikit::IndexPath indexPath);

    // A copy of the list stored under `key`; empty when there is no
    // dictionary or no list under the key.
    static foundation::Array storedList(const std::optional<foundation::Dictionary>& dictionary,
                                        std::string_view key);
    // The entries of `all` that `taken` does not hold, in their order.
    static foundation::Array entriesNotIn(const foundation::Array& all,
                                          const foundation::Array& taken);

  private:
    foundation::Array enabled_;
    foundation::Array disabled_;
};

}  // namespace quillet
