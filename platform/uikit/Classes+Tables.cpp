/*
 * Registers the table classes and two controls with the runtime, and binds each selector text to a
 * C++ member so that messages sent by name reach TableView, TableViewCell, TableViewController,
 * Slider and Switch. A class gets its methods only when defineNew answers a class object, so a
 * class already in the table stays as it was. Arguments arrive as a runtime Arguments list and are
 * unpacked by argumentAt, which fills any missing argument with a default value.
 */
#include "platform/uikit/Classes.h"

#include <type_traits>

#include "platform/runtime/Messaging.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Switch.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TableViewController.h"

namespace uikit {

namespace {

using runtime::anyAs;
using runtime::Arguments;
using runtime::Id;
using runtime::implementationOf;

// An argument read as T; an absent one reads as T{}. A style arrives as a
// plain number.
template <typename T>
T argumentAt(const Arguments& arguments, std::size_t index) {
    // A short argument list is not an error: initWithFrame:style: sent with only a frame gets the
    // style TableViewStyle{}, whose value is 0.
    if (index >= arguments.size())
        return T{};
    // An enum is read as its underlying integer and then cast, because the sender passes the style
    // as a plain number.
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(anyAs<std::underlying_type_t<T>>(arguments[index]));
    else
        return anyAs<T>(arguments[index]);
}

// initWithFrame:style: is written out by hand so that its style goes through argumentAt's enum
// path instead of being bound directly.
void addTableViewMethods(runtime::Class& tableView) {
    tableView.setMethod(
        "initWithFrame:style:", [](const Id& self, Arguments& arguments) -> std::any {
            // dynamic_cast on a reference throws std::bad_cast when the receiver is not a
            // TableView.
            return dynamic_cast<TableView&>(*self).initWithFrame(
                argumentAt<Rect>(arguments, 0), argumentAt<TableViewStyle>(arguments, 1));
        });
    tableView.setMethod("reloadData", implementationOf(&TableView::reloadData));
    tableView.setMethod(
        "dequeueReusableCellWithIdentifier:", [](const Id& self, Arguments& arguments) -> std::any {
            // The dequeued cell is returned as an Id so that a runtime caller receives an object
            // handle; a missing identifier argument reads as an empty string.
            return Id(dynamic_cast<TableView&>(*self).dequeueReusableCellWithIdentifier(
                argumentAt<std::string>(arguments, 0)));
        });
    tableView.setMethod("isEditing", implementationOf(&TableView::isEditing));
    tableView.setMethod("setEditing:", implementationOf(&TableView::setEditing));
    // The animated variant maps to the same TableView::setEditing member, and the animated setters
    // of the slider and switch below do the same.
    tableView.setMethod("setEditing:animated:", implementationOf(&TableView::setEditing));
    tableView.setMethod("allowsSelectionDuringEditing",
                        implementationOf(&TableView::allowsSelectionDuringEditing));
    tableView.setMethod("setAllowsSelectionDuringEditing:",
                        implementationOf(&TableView::setAllowsSelectionDuringEditing));
}

void addTableViewCellMethods(runtime::Class& cell) {
    // The style comes first and the reuse identifier second; if either is missing it reads as
    // value 0 or as an empty string.
    cell.setMethod(
        "initWithStyle:reuseIdentifier:", [](const Id& self, Arguments& arguments) -> std::any {
            return dynamic_cast<TableViewCell&>(*self).initWithStyle(
                argumentAt<TableViewCellStyle>(arguments, 0),
                argumentAt<std::string>(arguments, 1));
        });
    cell.setMethod("reuseIdentifier", implementationOf(&TableViewCell::reuseIdentifier));
    cell.setMethod("textLabel", implementationOf(&TableViewCell::textLabel));
    cell.setMethod("detailTextLabel", implementationOf(&TableViewCell::detailTextLabel));
    cell.setMethod("imageView", implementationOf(&TableViewCell::imageView));
    cell.setMethod("accessoryView", implementationOf(&TableViewCell::accessoryView));
    cell.setMethod("setAccessoryView:", implementationOf(&TableViewCell::setAccessoryView));
    cell.setMethod("setNeedsLayout", implementationOf(&TableViewCell::setNeedsLayout));
}

void addTableViewControllerMethods(runtime::Class& controller) {
    // The initialisers answer the controller itself, as the platform's do.
    controller.setMethod("init", [](const Id& self, Arguments&) -> std::any {
        // A false result from init() becomes an empty Id, so a runtime caller gets nothing back in
        // place of the controller.
        return dynamic_cast<TableViewController&>(*self).init() ? self : Id();
    });
    controller.setMethod("initWithStyle:", [](const Id& self, Arguments& arguments) -> std::any {
        // This follows the same pattern as init, with the style read from argument 0; a missing
        // style reads as value 0.
        return dynamic_cast<TableViewController&>(*self).initWithStyle(
                   argumentAt<TableViewStyle>(arguments, 0))
                   ? self
                   : Id();
    });
    controller.setMethod("tableView", implementationOf(&TableViewController::tableView));
}

// Each getter and setter is bound with implementationOf, which adapts the C++ member to the
// runtime's method form.
void addSliderMethods(runtime::Class& slider) {
    slider.setMethod("value", implementationOf(&Slider::value));
    slider.setMethod("setValue:", implementationOf(&Slider::setValue));
    slider.setMethod("setValue:animated:", implementationOf(&Slider::setValue));
    slider.setMethod("minimumValue", implementationOf(&Slider::minimumValue));
    slider.setMethod("setMinimumValue:", implementationOf(&Slider::setMinimumValue));
    slider.setMethod("maximumValue", implementationOf(&Slider::maximumValue));
    slider.setMethod("setMaximumValue:", implementationOf(&Slider::setMaximumValue));
    slider.setMethod("isContinuous", implementationOf(&Slider::isContinuous));
    slider.setMethod("setContinuous:", implementationOf(&Slider::setContinuous));
}

void addSwitchMethods(runtime::Class& control) {
    control.setMethod("isOn", implementationOf(&Switch::isOn));
    control.setMethod("setOn:", implementationOf(&Switch::setOn));
    control.setMethod("setOn:animated:", implementationOf(&Switch::setOn));
}

}  // namespace

// Each defineNew call gives a platform class name, a superclass name and a factory for its
// instances; when no class object comes back, its methods are not added.
void registerTableClasses(runtime::ClassTable& table) {
    if (auto* tableView = table.defineNew("UITableView", "UIView", runtime::factoryOf<TableView>()))
        addTableViewMethods(*tableView);
    if (auto* cell =
            table.defineNew("UITableViewCell", "UIView", runtime::factoryOf<TableViewCell>()))
        addTableViewCellMethods(*cell);
    if (auto* controller = table.defineNew("UITableViewController", "UIViewController",
                                           runtime::factoryOf<TableViewController>()))
        addTableViewControllerMethods(*controller);
    if (auto* slider = table.defineNew("UISlider", "UIView", runtime::factoryOf<Slider>()))
        addSliderMethods(*slider);
    // UISwitch answers only isOn and the two forms of setOn.
    if (auto* control = table.defineNew("UISwitch", "UIView", runtime::factoryOf<Switch>()))
        addSwitchMethods(*control);
}

}  // namespace uikit
