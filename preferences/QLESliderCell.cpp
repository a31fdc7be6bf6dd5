/*
 * A settings cell whose control is a non-continuous slider. Its bounds come from the row
 * specifier's min and max, and its value goes through the base cell's value handling. Every
 * refresh, value set or slider change rewrites the title line as the label and the value to two
 * decimals.
 */
#include "preferences/QLESliderCell.h"

#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PSSpecifier.h"

namespace quillet {

namespace {

// The room the title line keeps beside the slider.
constexpr double kTitleWidth = 100;

}  // namespace

QLESliderCell::QLESliderCell() = default;

QLESliderCell::~QLESliderCell() = default;

bool QLESliderCell::initWithStyle(uikit::TableViewCellStyle style,
                                  std::string reuseIdentifier,
                                  std::shared_ptr<settingsapp::PSSpecifier> specifier) {
    if (!PSControlTableCell::initWithStyle(style, std::move(reuseIdentifier), std::move(specifier)))
        return false;
    setAccessoryView(control());
    detailTextLabel()->setHidden(true);
    return true;
}

void QLESliderCell::refreshCellContentsWithSpecifier(
    std::shared_ptr<settingsapp::PSSpecifier> specifier) {
    PSControlTableCell::refreshCellContentsWithSpecifier(specifier);
    title_ = specifier ? specifier->propertyForKey("label") : foundation::Value();
    if (const std::shared_ptr<uikit::Slider> slider = control()) {
        // Bounds are read again, since a reused cell may get a row with other limits.
        slider->setMinimumValue(bound("min"));
        slider->setMaximumValue(bound("max"));
    }
    _updateLabel();
}

std::shared_ptr<uikit::Control> QLESliderCell::newControl() {
    const uikit::Rect cell = bounds();
    auto slider = runtime::allocAsOrMake<uikit::Slider>("UISlider");
    // The width leaves kTitleWidth for the title: a 320-point-wide cell gives a 220-point slider.
    slider->initWithFrame({0, 100, cell.width - kTitleWidth, cell.height});
    // Non-continuous, so controlChanged comes once, on release.
    slider->setContinuous(false);
    slider->setValue(0);
    slider->setMinimumValue(bound("min"));
    slider->setMaximumValue(bound("max"));
    return slider;
}

foundation::Value QLESliderCell::controlValue() {
    const std::shared_ptr<uikit::Slider> slider = control();
    // 0.0f when there is no slider, still a float number.
    return foundation::Value(slider ? slider->value() : 0.0f);
}

void QLESliderCell::setValue(foundation::Value value) {
    // A cell not owned by a shared_ptr has nothing to lock and ignores the value.
    auto cell = std::static_pointer_cast<QLESliderCell>(weak_from_this().lock());
    if (!cell)
        return;
    // The block holds the cell strongly, so it stays alive until the queued work runs; the slider
    // moves animated.
    device::dispatchAsync([cell, value = std::move(value)] {
        cell->PSControlTableCell::setValue(value);
        if (const std::shared_ptr<uikit::Slider> slider = cell->control())
            slider->setValue(static_cast<float>(value.doubleValue()), true);
        cell->_updateLabel();
    });
}

void QLESliderCell::controlChanged(std::shared_ptr<uikit::Control> control) {
    PSControlTableCell::controlChanged(std::move(control));
    // After the base handling, so the label matches the value just reported.
    _updateLabel();
}

void QLESliderCell::_updateLabel() {
    const std::shared_ptr<uikit::Slider> slider = control();
    if (!slider)
        return;
    // A value of 0.5 with the label "Size" gives "Size: 0.50".
    const std::string value = foundation::format("%.02f", {static_cast<double>(slider->value())});
    textLabel()->setText(foundation::format("%@: %@", {title_, value}));
    setNeedsLayout();
}

std::shared_ptr<uikit::Slider> QLESliderCell::control() const {
    return std::dynamic_pointer_cast<uikit::Slider>(PSControlTableCell::control());
}

float QLESliderCell::bound(const char* name) const {
    const std::shared_ptr<settingsapp::PSSpecifier> row = specifier();
    return row ? row->propertyForKey(name).floatValue() : 0;
}

void QLESliderCell::registerClass() {
    // Only _updateLabel is exposed as a runtime selector here.
    runtime::ClassTable::current()
        .define("QLESliderCell", "PSControlTableCell", runtime::factoryOf<QLESliderCell>())
        .setMethod("_updateLabel", runtime::implementationOf(&QLESliderCell::_updateLabel));
}

}  // namespace quillet
