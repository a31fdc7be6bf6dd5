/*
 * Drives the Settings app from outside the way a person would. Every operation wraps its work in
 * act, which enters the Settings process's scope, runs the closure, leaves the scope and lets the
 * device run whatever became due. Each closure starts from the page on top of the navigation stack
 * and finds a row by its "key" or "label" property. It then acts through the table, the row's
 * control or its specifier. screen reads what is shown back into a SettingsScreen, which
 * tapRowWithText searches to turn text into an index path. When the Settings process isn't
 * running, each operation answers false or nothing.
 */
#include "platform/settingsapp/SettingsAppInput.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/forms/FormViewController.h"
#include "platform/settingsapp/PSControlTableCell.h"
#include "platform/settingsapp/PSListController.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/uikit/AlertController.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Switch.h"
#include "platform/uikit/TableView.h"

namespace settingsapp {

namespace {

// Null when SettingsApp has no navigation controller yet.
std::shared_ptr<uikit::ViewController> topController() {
    const std::shared_ptr<uikit::NavigationController> navigation =
        SettingsApp::navigationController();
    return navigation ? navigation->topViewController() : nullptr;
}

std::shared_ptr<PSListController> topPage() {
    return std::dynamic_pointer_cast<PSListController>(topController());
}

// The table the page on top is, when it is one.
std::shared_ptr<uikit::TableView> topTable() {
    const std::shared_ptr<uikit::ViewController> top = topController();
    return top ? std::dynamic_pointer_cast<uikit::TableView>(top->view()) : nullptr;
}

std::shared_ptr<uikit::AlertController> presentedAlert() {
    const std::shared_ptr<uikit::NavigationController> navigation =
        SettingsApp::navigationController();
    return std::dynamic_pointer_cast<uikit::AlertController>(
        navigation ? navigation->presentedViewController() : nullptr);
}

// Taps the row of `page` that `row` specifies.
bool tapSpecifierRow(PSListController& page, const std::shared_ptr<PSSpecifier>& row) {
    const std::optional<uikit::IndexPath> indexPath =
        row ? page.indexPathForSpecifier(*row) : std::nullopt;
    const std::shared_ptr<uikit::TableView> table = page.table();
    // Fails when the row is missing, when the page can't place it, or when the page has no table.
    return indexPath && table && table->tapRow(*indexPath);
}

// The row with a settings key on the page on top, and its cell; empty
// where there is none.
struct KeyedRow {
    std::shared_ptr<PSListController> page;
    std::shared_ptr<PSSpecifier> row;
    std::shared_ptr<PSTableCell> cell;
};

// Each lookup runs only when the one before it found something. The row is the one whose "key"
// property equals `key`.
KeyedRow rowWithKey(std::string_view key) {
    KeyedRow found;
    found.page = topPage();
    found.row = found.page ? found.page->specifierForProperty("key", key) : nullptr;
    found.cell = found.row ? found.page->cellForSpecifier(found.row) : nullptr;
    return found;
}

std::shared_ptr<uikit::Control> controlOf(PSTableCell& cell) {
    // Only control cells have a control; a plain cell gives null.
    auto controlCell = dynamic_cast<PSControlTableCell*>(&cell);
    return controlCell ? controlCell->control() : nullptr;
}

// The row's control as a person moves it; false when the row has no control.
bool moveControl(PSTableCell& cell, const foundation::Value& value) {
    const std::shared_ptr<uikit::Control> control = controlOf(cell);
    if (auto slider = std::dynamic_pointer_cast<uikit::Slider>(control)) {
        // Dragging and then releasing takes the slider through a whole gesture, as a person's
        // finger would.
        slider->dragThumb(value.floatValue());
        slider->releaseThumb();
        return true;
    }
    if (auto toggle = std::dynamic_pointer_cast<uikit::Switch>(control)) {
        // Flipped only when the state differs, so asking for the current state changes nothing.
        if (toggle->isOn() != value.boolValue())
            toggle->flip();
        return true;
    }
    return false;
}

SettingsScreen::Row rowOnScreen(PSTableCell& cell) {
    SettingsScreen::Row row;
    row.text = cell.textLabel()->text();
    const std::shared_ptr<uikit::Control> control = controlOf(cell);
    // A slider shows its number and a switch shows "on" or "off". Any other cell shows its detail
    // text, but only while that label is visible.
    if (auto slider = std::dynamic_pointer_cast<uikit::Slider>(control))
        row.value = foundation::Value(slider->value()).description();
    else if (auto toggle = std::dynamic_pointer_cast<uikit::Switch>(control))
        row.value = toggle->isOn() ? "on" : "off";
    else if (!cell.detailTextLabel()->isHidden())
        row.value = cell.detailTextLabel()->text();
    return row;
}

std::optional<std::string> nonEmpty(std::string text) {
    // Empty text becomes no header at all, so an empty title and a missing one read the same.
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

void addSections(const forms::Form& form, SettingsScreen& shown) {
    for (const forms::FormSection& formSection : form.sections()) {
        SettingsScreen::Section& section = shown.sections.emplace_back();
        section.header = nonEmpty(formSection.title());
        // Form rows carry only their title.
        for (const forms::FormRow& row : formSection.rows())
            section.rows.emplace_back().text = row.title;
    }
}

void addSections(uikit::TableView& table, SettingsScreen& shown) {
    for (const uikit::VisibleTableSection& visible : table.visibleSections()) {
        SettingsScreen::Section& section = shown.sections.emplace_back();
        section.header = visible.headerTitle;
        for (const uikit::VisibleTableRow& row : visible.rows) {
            SettingsScreen::Row& shownRow = section.rows.emplace_back();
            shownRow.text = row.text;
            shownRow.detail = row.detailText;
            shownRow.hasImage = row.hasImage;
            shownRow.highlighted = row.highlighted;
        }
    }
}

}  // namespace

SettingsAppInput::SettingsAppInput(device::Device& device) : device_(device) {}

bool SettingsAppInput::openEntry(std::string_view label) {
    return act([label] {
        const std::shared_ptr<uikit::NavigationController> navigation =
            SettingsApp::navigationController();
        if (!navigation || navigation->viewControllers().empty())
            return false;
        const std::shared_ptr<PSListController> top = topPage();
        // Already on the page whose specifier carries this label, so there is nothing to do.
        if (top && top->specifier() && top->specifier()->name() == label)
            return true;
        // Pops one controller at a time back to the root list, where the entry rows are.
        while (navigation->viewControllers().size() > 1)
            navigation->popViewControllerAnimated(true);
        auto list = std::dynamic_pointer_cast<PSListController>(navigation->topViewController());
        if (!list || !tapSpecifierRow(*list, list->specifierForProperty("label", label)))
            return false;
        // Success means tapping the row pushed a page. A row that pushes nothing leaves the list
        // on top and answers false.
        return navigation->topViewController() != list;
    });
}

std::optional<foundation::Value> SettingsAppInput::value(std::string_view key) {
    std::optional<foundation::Value> answer;
    act([&] {
        // No row leaves the answer empty. A row without a getter, or without a target that answers
        // it, gives a none Value, so the two cases stay apart.
        if (const std::shared_ptr<PSSpecifier> row = rowWithKey(key).row)
            answer = row->performGetter();
        // Returns true either way; the outcome travels in `answer`.
        return true;
    });
    return answer;
}

std::optional<RowControl> SettingsAppInput::control(std::string_view key) {
    std::optional<RowControl> found;
    act([&] {
        const KeyedRow keyed = rowWithKey(key);
        if (!keyed.cell)
            return false;
        // Set once a cell exists. A plain row with no choices keeps Kind::none.
        RowControl& shown = found.emplace();
        const std::shared_ptr<uikit::Control> control = controlOf(*keyed.cell);
        if (auto slider = std::dynamic_pointer_cast<uikit::Slider>(control)) {
            shown.kind = RowControl::Kind::slider;
            shown.minimum = slider->minimumValue();
            shown.maximum = slider->maximumValue();
        } else if (auto toggle = std::dynamic_pointer_cast<uikit::Switch>(control)) {
            shown.kind = RowControl::Kind::toggle;
            shown.isOn = toggle->isOn();
        } else if (!keyed.row->values().empty()) {
            shown.kind = RowControl::Kind::choices;
            shown.choices = keyed.row->values();
        }
        return true;
    });
    return found;
}

bool SettingsAppInput::setValue(std::string_view key, const foundation::Value& value) {
    return act([&] {
        const auto [page, row, cell] = rowWithKey(key);
        if (!cell)
            return false;
        // A slider or switch row is written only by moving its control; the setter is not called
        // here.
        if (moveControl(*cell, value))
            return true;
        foundation::Value stored = value;
        // For a list row, the given value must match a choice by its description. The list's own
        // element is then stored, so the stored type is the list's. No match means nothing is
        // written.
        if (!row->values().empty()) {
            const foundation::Array& choices = row->values();
            auto chosen = std::find_if(choices.begin(), choices.end(), [&](const auto& choice) {
                return choice.description() == value.description();
            });
            if (chosen == choices.end())
                return false;
            stored = *chosen;
        }
        if (!row->performSetter(stored))
            return false;
        // Reloads the row so its cell shows what was just stored.
        page->reloadSpecifier(row);
        return true;
    });
}

bool SettingsAppInput::pressButton(std::string_view label) {
    return act([label] {
        const std::shared_ptr<PSListController> page = topPage();
        return page && tapSpecifierRow(*page, page->specifierForProperty("label", label));
    });
}

bool SettingsAppInput::tapRow(uikit::IndexPath indexPath) {
    return act([indexPath] {
        const std::shared_ptr<uikit::TableView> table = topTable();
        return table && table->tapRow(indexPath);
    });
}

bool SettingsAppInput::tapRowWithText(std::string_view text) {
    // Reads the screen in one act and taps in another, so due work runs between them. The first
    // row with the text, searched by section then row, is tapped.
    const SettingsScreen shown = screen();
    for (std::size_t section = 0; section < shown.sections.size(); ++section) {
        const auto& rows = shown.sections[section].rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].text == text)
                return tapRow({static_cast<int>(section), static_cast<int>(row)});
        }
    }
    return false;
}

bool SettingsAppInput::dragRow(uikit::IndexPath from, uikit::IndexPath to) {
    return act([from, to] {
        const std::shared_ptr<uikit::TableView> table = topTable();
        return table && table->dragRow(from, to);
    });
}

bool SettingsAppInput::pressRightBarButton() {
    return act([] {
        const std::shared_ptr<PSListController> page = topPage();
        const std::shared_ptr<uikit::BarButtonItem> button =
            page ? page->navigationItem()->rightBarButtonItem() : nullptr;
        if (button)
            button->press();
        // False when the page has no right bar button; nothing is pressed then.
        return button != nullptr;
    });
}

bool SettingsAppInput::tapAlertAction(std::string_view title) {
    return act([title] {
        const std::shared_ptr<uikit::AlertController> alert = presentedAlert();
        return alert && alert->tapAction(title);
    });
}

SettingsScreen SettingsAppInput::screen() {
    SettingsScreen shown;
    act([&shown] {
        const std::shared_ptr<uikit::ViewController> top = topController();
        // Nothing on top gives an empty screen.
        if (!top)
            return false;
        shown.title = top->title();
        if (const auto button = top->navigationItem()->rightBarButtonItem())
            shown.rightBarButton = button->title();
        // A settings page is read through its groups, a form through its sections, and any other
        // table-view page through its visible rows.
        if (auto page = std::dynamic_pointer_cast<PSListController>(top)) {
            for (const PSListController::Group& group : page->groups()) {
                SettingsScreen::Section& section = shown.sections.emplace_back();
                // A group without a group specifier gets neither header nor footer.
                if (group.group) {
                    section.header = nonEmpty(group.group->name());
                    section.footer = nonEmpty(group.group->textProperty("footerText"));
                }
                for (const std::shared_ptr<PSSpecifier>& row : group.rows) {
                    // Rows the page has no cell for are left out.
                    if (const std::shared_ptr<PSTableCell> cell = page->cellForSpecifier(row))
                        section.rows.push_back(rowOnScreen(*cell));
                }
            }
        } else if (auto form = std::dynamic_pointer_cast<forms::FormViewController>(top)) {
            addSections(form->form(), shown);
        } else if (const std::shared_ptr<uikit::TableView> table = topTable()) {
            addSections(*table, shown);
        }
        // A presented alert is read as well as the page beneath it.
        if (const std::shared_ptr<uikit::AlertController> alert = presentedAlert()) {
            SettingsScreen::Alert& sheet = shown.alert.emplace(SettingsScreen::Alert{});
            sheet.title = alert->title();
            sheet.message = alert->message();
            sheet.isActionSheet =
                alert->preferredStyle() == uikit::AlertControllerStyle::actionSheet;
            for (const std::shared_ptr<uikit::AlertAction>& action : alert->actions())
                sheet.actions.push_back(action->title());
        }
        return true;
    });
    return shown;
}

device::Process* SettingsAppInput::settingsApp() const {
    return device_.process(kProcessName);
}

bool SettingsAppInput::act(const std::function<bool()>& action) {
    // The process is looked up by name on each call. When it isn't running, the closure is never
    // run and the answer is false.
    device::Process* process = settingsApp();
    if (!process)
        return false;
    bool done = false;
    {
        // The scope ends before runDue, so the due work runs after leaving the Settings process's
        // scope.
        device::ProcessScope scope(*process);
        done = action();
    }
    device_.runDue();
    return done;
}

}  // namespace settingsapp
