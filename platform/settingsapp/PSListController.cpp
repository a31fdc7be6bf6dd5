/*
 * Runs a settings page as a grouped table whose sections start at each group specifier. Every
 * data-source and delegate call maps section and row numbers to specifiers by walking the list
 * again. Cells are made once per specifier, kept in cells_, and refreshed with the getter's value
 * each time the table asks for the row. Lists load from a plist in the page's bundle, and link
 * rows open pages allocated by class name.
 */
#include "platform/settingsapp/PSListController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/device/Device.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/PSTableCell.h"
#include "platform/settingsapp/PreferenceLoader.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Screen.h"

namespace settingsapp {

namespace {

// Compared with the "cell" property for groups and with cellType for taps.
constexpr std::string_view kGroupCell = "PSGroupCell";
constexpr std::string_view kButtonCell = "PSButtonCell";
constexpr std::string_view kLinkCell = "PSLinkCell";

// The cell class of a row: the one "cellClass" names when it is a settings
// cell class, else the one the cell type calls for.
std::string cellClassName(const PSSpecifier& specifier) {
    // An unknown name, or a class outside PSTableCell's hierarchy, falls through to the choice by
    // cell type.
    const std::string named = specifier.textProperty("cellClass");
    runtime::Class* base = runtime::classNamed("PSTableCell");
    runtime::Class* cls = runtime::classNamed(named);
    if (cls && base && cls->isSubclassOf(base))
        return named;
    // Only PSSwitchCell has its own class; every other cell type, buttons and links included, uses
    // PSTableCell.
    return specifier.cellType() == "PSSwitchCell" ? "PSSwitchTableCell" : "PSTableCell";
}

bool isGroup(const PSSpecifier& specifier) {
    // A missing or non-text "cell" property reads as not a group.
    const std::string* cell = specifier.propertyForKey("cell").asString();
    return cell && *cell == kGroupCell;
}

// Walks the rows in table order, calling visit(indexPath, row) until it
// answers true; answers the number of sections. A table asks for every row
// and section while it loads, so this walk allocates nothing.
template <typename Visit>
int visitRows(const PSListController::Specifiers& specifiers, Visit visit) {
    // Starts at -1 so a leading group opens section 0. For example, [A, G1, B, C, G2] visits A at
    // (0,0), B at (1,0) and C at (1,1), then answers 3. An empty list answers 0, and a visitor
    // that stops early gives only the sections reached so far.
    int section = -1;
    int row = 0;
    for (const std::shared_ptr<PSSpecifier>& specifier : specifiers) {
        if (isGroup(*specifier)) {
            ++section;
            row = 0;
            continue;
        }
        // The rows before the first group make a section of their own.
        section = std::max(section, 0);
        if (visit(uikit::IndexPath{section, row++}, specifier))
            break;
    }
    return section + 1;
}

std::shared_ptr<PSSpecifier> rowAt(const PSListController::Specifiers& specifiers,
                                   uikit::IndexPath indexPath) {
    std::shared_ptr<PSSpecifier> found;
    // Stops at the first match; an index with no row leaves the result empty.
    visitRows(specifiers, [&](uikit::IndexPath at, const std::shared_ptr<PSSpecifier>& row) {
        if (at.section != indexPath.section || at.row != indexPath.row)
            return false;
        found = row;
        return true;
    });
    return found;
}

}  // namespace

PSListController::PSListController() = default;

PSListController::~PSListController() = default;

// Returns a copy of the cached list, or an empty list before a page class fills it.
PSListController::Specifiers PSListController::specifiers() {
    return _specifiers.value_or(Specifiers());
}

PSListController::Specifiers PSListController::loadSpecifiersFromPlistName(
    const std::string& name,
    const runtime::Id& target) {
    const std::string path = bundlePath_ + "/" + name + ".plist";
    std::optional<foundation::Dictionary> content =
        foundation::readDictionaryFile(device::Device::current().fileSystem().hostPath(path));
    // A missing or unreadable file becomes an empty dictionary, so the page gets no items.
    const foundation::Value list(content ? std::move(*content) : foundation::Dictionary());
    if (const std::string* title = list["title"].asString())
        setTitle(*title);
    Specifiers specifiers;
    if (const foundation::Array* items = list["items"].asArray()) {
        // Items that are not dictionaries are skipped; the rest keep their order.
        for (const foundation::Value& item : *items) {
            if (const foundation::Dictionary* properties = item.asDictionary())
                specifiers.push_back(PSSpecifier::fromItem(*properties, target));
        }
    }
    return specifiers;
}

void PSListController::pushController(const std::shared_ptr<uikit::ViewController>& controller,
                                      bool animated) {
    // A page outside any navigation controller pushes nothing.
    if (const std::shared_ptr<uikit::NavigationController> navigation = navigationController())
        navigation->pushViewController(controller, animated);
}

std::vector<PSListController::Group> PSListController::groups() {
    std::vector<Group> groups;
    for (const std::shared_ptr<PSSpecifier>& specifier : specifiers()) {
        // A row before any group opens a headerless first section; later rows join the last
        // section.
        if (isGroup(*specifier))
            groups.push_back(Group{specifier, {}});
        else if (groups.empty())
            groups.push_back(Group{nullptr, {specifier}});
        else
            groups.back().rows.push_back(specifier);
    }
    return groups;
}

std::shared_ptr<PSSpecifier> PSListController::specifierForProperty(std::string_view key,
                                                                    std::string_view value) {
    std::shared_ptr<PSSpecifier> found;
    visitRows(specifiers(), [&](uikit::IndexPath, const std::shared_ptr<PSSpecifier>& row) {
        // Group specifiers are never visited, so they never match.
        if (row->textProperty(key) != value)
            return false;
        found = row;
        return true;
    });
    return found;
}

std::shared_ptr<PSTableCell> PSListController::cellForSpecifier(
    const std::shared_ptr<PSSpecifier>& specifier) {
    // Membership is by identity, so group specifiers and specifiers of other pages get no cell.
    if (!specifier || !indexPathForSpecifier(*specifier))
        return nullptr;
    if (auto cached = cells_.find(specifier); cached != cells_.end())
        return cached->second;
    const std::shared_ptr<PSTableCell> cell = makeCell(specifier);
    // Cached before load runs, so a getter that reaches this page again finds this cell instead of
    // making a second.
    cells_.emplace(specifier, cell);
    load(*cell, specifier);
    return cell;
}

void PSListController::reloadSpecifier(const std::shared_ptr<PSSpecifier>& specifier) {
    auto cached = cells_.find(specifier);
    if (cached == cells_.end()) {
        // An uncached row is made and loaded by cellForSpecifier; a specifier that is not a row
        // here is ignored.
        cellForSpecifier(specifier);
        return;
    }
    // Held here: a getter may reload the page.
    const std::shared_ptr<PSTableCell> cell = cached->second;
    load(*cell, specifier);
}

std::shared_ptr<uikit::TableView> PSListController::table() {
    return std::dynamic_pointer_cast<uikit::TableView>(view());
}

std::optional<uikit::IndexPath> PSListController::indexPathForSpecifier(
    const PSSpecifier& specifier) {
    std::optional<uikit::IndexPath> found;
    visitRows(specifiers(), [&](uikit::IndexPath at, const std::shared_ptr<PSSpecifier>& row) {
        // Matches by address, so an equal but distinct specifier is not found.
        if (row.get() != &specifier)
            return false;
        found = at;
        return true;
    });
    return found;
}

void PSListController::loadView() {
    // Falls back to a plain TableView when the runtime cannot allocate UITableView as one.
    auto tableView = runtime::allocAsOrMake<uikit::TableView>("UITableView");
    tableView->initWithFrame(uikit::Screen::main().bounds(), uikit::TableViewStyle::grouped);
    // When the cast fails, the table gets no data source or delegate.
    if (auto page = std::dynamic_pointer_cast<PSListController>(self())) {
        tableView->setDataSource(std::shared_ptr<uikit::TableViewDataSource>(page));
        tableView->setDelegate(std::shared_ptr<uikit::TableViewDelegate>(page));
    }
    setView(tableView);
}

void PSListController::viewDidLoad() {
    ViewController::viewDidLoad();
    // A view that is not a TableView skips the reload.
    if (const std::shared_ptr<uikit::TableView> tableView = table())
        tableView->reloadData();
}

int PSListController::numberOfSections(uikit::TableView&) {
    return visitRows(specifiers(),
                     [](uikit::IndexPath, const std::shared_ptr<PSSpecifier>&) { return false; });
}

int PSListController::numberOfRowsInSection(uikit::TableView&, int section) {
    int rows = 0;
    visitRows(specifiers(), [&](uikit::IndexPath at, const std::shared_ptr<PSSpecifier>&) {
        // Stops at the first row past the section. For [A, G1, B, C, G2, D], section 1 counts B
        // and C, then stops at D, answering 2.
        rows += at.section == section ? 1 : 0;
        return at.section > section;
    });
    return rows;
}

std::shared_ptr<uikit::TableViewCell> PSListController::cellForRowAtIndexPath(
    uikit::TableView&,
    uikit::IndexPath indexPath) {
    const std::shared_ptr<PSSpecifier> row = rowAt(specifiers(), indexPath);
    if (!row)
        return nullptr;
    // Loads each cell once per request: a cached cell is reloaded, an uncached one is made and
    // loaded, and the next call returns the cached cell.
    reloadSpecifier(row);
    return cellForSpecifier(row);
}

std::optional<std::string> PSListController::titleForHeaderInSection(uikit::TableView&,
                                                                     int section) {
    const std::vector<Group> all = groups();
    // A section past the groups, or the headerless first section, has no title.
    if (section >= static_cast<int>(all.size()) || !all[section].group)
        return std::nullopt;
    return all[section].group->name();
}

void PSListController::didSelectRowAtIndexPath(uikit::TableView&, uikit::IndexPath indexPath) {
    const std::shared_ptr<PSSpecifier> row = rowAt(specifiers(), indexPath);
    if (!row)
        return;
    // Taps on other cell types do nothing.
    if (row->cellType() == kButtonCell)
        row->performAction();
    else if (row->cellType() == kLinkCell)
        pushController(controllerForLink(row), true);
}

std::shared_ptr<uikit::ViewController> PSListController::controllerForLink(
    const std::shared_ptr<PSSpecifier>& link) {
    std::string className = link->textProperty("detail");
    std::string bundlePath;
    const std::string bundle = link->textProperty("bundle");
    // An explicit "detail" class wins over the bundle's principal class; the bundle is still
    // loaded for its path.
    if (!bundle.empty()) {
        const PreferenceLoader* loader = PreferenceLoader::current();
        const std::optional<LoadedBundle> loaded =
            loader ? loader->loadBundle(bundle) : std::nullopt;
        // A named bundle that cannot be loaded, or the absence of a loader, opens no page.
        if (!loaded)
            return nullptr;
        bundlePath = loaded->path;
        if (className.empty())
            className = loaded->principalClass;
    }
    runtime::Class* cls = runtime::classNamed(className);
    runtime::Id made = cls ? cls->alloc() : nullptr;
    // The result of init replaces the allocated object, so an init that answers nothing leaves no
    // page.
    if (made && made->respondsToSelector("init"))
        made = runtime::msgSend<runtime::Id>(made, "init");
    auto controller = std::dynamic_pointer_cast<uikit::ViewController>(made);
    // Only a list page gets the bundle path and link row; other controllers are returned as made.
    if (auto page = std::dynamic_pointer_cast<PSListController>(controller)) {
        page->setBundlePath(bundlePath);
        page->setSpecifier(link);
    }
    return controller;
}

std::shared_ptr<PSTableCell> PSListController::makeCell(
    const std::shared_ptr<PSSpecifier>& specifier) {
    // A class that is unknown or not a PSTableCell in C++ falls back to a plain cell outside the
    // runtime.
    std::shared_ptr<PSTableCell> cell = runtime::allocAs<PSTableCell>(cellClassName(*specifier));
    if (!cell)
        cell = std::make_shared<PSTableCell>();
    // Rows with a non-empty values() get the value1 style.
    const auto style = specifier->values().empty() ? uikit::TableViewCellStyle::standard
                                                   : uikit::TableViewCellStyle::value1;
    // A cell whose initialiser gives nothing leaves the table without a cell,
    // which UIKit refuses with an exception.
    if (!cell->initWithStyle(style, {}, specifier))
        throw std::logic_error("the table view's data source returned no cell");
    return cell;
}

void PSListController::load(PSTableCell& cell, const std::shared_ptr<PSSpecifier>& specifier) {
    cell.refreshCellContentsWithSpecifier(specifier);
    // The contents refresh first; setValue follows only for rows with a getter.
    if (specifier->hasGetter())
        cell.setValue(specifier->performGetter());
}

}  // namespace settingsapp
