#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/TableView.h"
#include "platform/uikit/TableViewDataSource.h"
#include "platform/uikit/TableViewDelegate.h"
#include "platform/uikit/ViewController.h"

namespace settingsapp {

class PSSpecifier;
class PSTableCell;

// A settings page: a grouped table with one row per specifier, a new section
// at each group specifier (PSGroupCell), whose label heads the section and
// whose "footerText" follows it. Each row's cell is made once, of the class
// "cellClass" names or else the one its cell type calls for, and shows what
// the row's getter answers. A tap on a button row sends its action; a tap on
// a link row pushes the page it names.
class PSListController : public uikit::ViewController,
                         public uikit::TableViewDataSource,
                         public uikit::TableViewDelegate {
  public:
    using Specifiers = std::vector<std::shared_ptr<PSSpecifier>>;

    // One section of the page: its group specifier (none for the rows before
    // the first group) and its rows.
    struct Group {
        std::shared_ptr<PSSpecifier> group;
        Specifiers rows;
    };

    PSListController();
    ~PSListController() override;

    // The rows of the page: the cache; a page class fills it.
    virtual Specifiers specifiers();
    // loadSpecifiersFromPlistName:target:: the specifiers of the list
    // "NAME.plist" in this page's bundle, their actions, accessors and data
    // sources sent to `target`. The list's "title" becomes the page's title.
    // An unreadable list gives no specifiers.
    Specifiers loadSpecifiersFromPlistName(const std::string& name, const runtime::Id& target);
    // pushController:animate:: onto the navigation stack this page is in.
    void pushController(const std::shared_ptr<uikit::ViewController>& controller, bool animated);

    // The device path of the bundle folder the page's lists come from.
    const std::string& bundlePath() const { return bundlePath_; }
    void setBundlePath(std::string path) { bundlePath_ = std::move(path); }
    // The link row that opened the page.
    std::shared_ptr<PSSpecifier> specifier() const { return specifier_; }
    void setSpecifier(std::shared_ptr<PSSpecifier> specifier) { specifier_ = std::move(specifier); }

    std::vector<Group> groups();
    // The first row whose property `key` is `value` as text; nothing if none.
    std::shared_ptr<PSSpecifier> specifierForProperty(std::string_view key, std::string_view value);
    // The row's cell, as the page keeps it; made on first use, refreshed and
    // given the getter's answer then. Nothing for a specifier that is not a
    // row of this page.
    std::shared_ptr<PSTableCell> cellForSpecifier(const std::shared_ptr<PSSpecifier>& specifier);
    // reloadSpecifier:: refreshes the row's cell and gives it the getter's
    // answer again.
    void reloadSpecifier(const std::shared_ptr<PSSpecifier>& specifier);
    // The table of the page (its view).
    std::shared_ptr<uikit::TableView> table();
    std::optional<uikit::IndexPath> indexPathForSpecifier(const PSSpecifier& specifier);

    void loadView() override;
    // Loads the rows, as the page comes on screen.
    void viewDidLoad() override;

    // The table's data source and delegate.
    int numberOfSections(uikit::TableView& tableView) override;
    int numberOfRowsInSection(uikit::TableView& tableView, int section) override;
    std::shared_ptr<uikit::TableViewCell> cellForRowAtIndexPath(
        uikit::TableView& tableView,
        uikit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(uikit::TableView& tableView,
                                                       int section) override;
    void didSelectRowAtIndexPath(uikit::TableView& tableView, uikit::IndexPath indexPath) override;

  protected:
    // The page a link row opens, made through the runtime: the class its
    // "detail" names, from the bundle its "bundle" names when it has one.
    std::shared_ptr<uikit::ViewController> controllerForLink(
        const std::shared_ptr<PSSpecifier>& link);

    // `_specifiers`: nothing until a page class fills it.
    std::optional<Specifiers> _specifiers;

  private:
    std::shared_ptr<PSTableCell> makeCell(const std::shared_ptr<PSSpecifier>& specifier);
    static void load(PSTableCell& cell, const std::shared_ptr<PSSpecifier>& specifier);

    std::string bundlePath_;
    std::shared_ptr<PSSpecifier> specifier_;
    std::map<std::shared_ptr<PSSpecifier>, std::shared_ptr<PSTableCell>> cells_;
};

}  // namespace settingsapp
