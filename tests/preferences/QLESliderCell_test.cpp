/*
 * Tests the slider cell of the preferences page. Its accessory is a slider bounded by the row's
 * min and max, its title shows the label and the value with two decimals, and releasing the thumb
 * saves the value to the settings file. makeCell adds the row's key, settings domain and setter,
 * builds the cell through the runtime class table and refreshes it once, as the page does. The
 * tests check the slider's frame and bounds, that setValue reaches the slider and title only on
 * the next run-loop turn, and that dragging stores nothing until release writes one float and
 * sends one notification.
 */
#include "preferences/QLESliderCell.h"

#include <gtest/gtest.h>

#include "platform/runtime/ClassTable.h"
#include "tests/preferences/PreferencesFixture.h"

namespace quillet {
namespace {

using foundation::Dictionary;
using foundation::Value;

class QLESliderCellTest : public PreferencesFixture {
  protected:
    // A slider cell for a row stored in the settings file, refreshed as the
    // page refreshes its cells.
    std::shared_ptr<QLESliderCell> makeCell(Dictionary properties) {
        // emplace keeps any of these keys the caller already gave.
        properties.emplace("key", "animationMultiplier");
        properties.emplace("defaults", "com.kestro.QuilletSettings");
        properties.emplace("set", "setValue:forSpecifier:");
        auto cell = runtime::allocAs<QLESliderCell>("QLESliderCell");
        const auto specifier = row(std::move(properties));
        cell->initWithStyle(uikit::TableViewCellStyle::standard, {}, specifier);
        // The refresh is what applies the bounds and the title, as the page does for its cells.
        cell->refreshCellContentsWithSpecifier(specifier);
        return cell;
    }
    std::string titleLine(const QLESliderCell& cell) { return cell.textLabel()->text(); }
};

TEST_F(QLESliderCellTest, TheSliderIsTheAccessoryWithBoundsFromTheRow) {
    // min is given as text and max as a number; both become float bounds.
    const auto cell = makeCell({{"label", "Tilt"}, {"min", "0.5"}, {"max", 3}});
    const auto slider = cell->control();
    ASSERT_TRUE(slider);
    EXPECT_EQ(cell->accessoryView(), slider);
    EXPECT_TRUE(cell->detailTextLabel()->isHidden());
    EXPECT_FALSE(slider->isContinuous());
    EXPECT_EQ(slider->frame(),
              (uikit::Rect{0, 100, cell->bounds().width - 100, cell->bounds().height}));
    EXPECT_EQ(slider->minimumValue(), 0.5f);
    EXPECT_EQ(slider->maximumValue(), 3.0f);
    EXPECT_EQ(titleLine(*cell), "Tilt: 0.50");

    // A refresh takes the row's bounds again.
    cell->specifier()->setProperty(2, "max");
    cell->refreshCellContentsWithSpecifier(cell->specifier());
    EXPECT_EQ(slider->maximumValue(), 2.0f);

    // With neither bound given, both bounds are 0.
    const auto unbounded = makeCell({{"label", "Tilt"}});
    EXPECT_EQ(unbounded->control()->minimumValue(), 0.0f);
    EXPECT_EQ(unbounded->control()->maximumValue(), 0.0f);
}

TEST_F(QLESliderCellTest, AValueArrivesOneTurnLaterAsTheSliderHoldsIt) {
    struct Case {
        Value given;
        const char* shown;
    };
    // 7 lies above the max of 2 and shows as 2.00, and an empty value shows 0.00. The text "1.25"
    // is read as a number.
    for (const Case& test : {Case{Value(0.5), "label: 0.50"}, Case{Value(1), "label: 1.00"},
                             Case{Value("1.25"), "label: 1.25"}, Case{Value(), "label: 0.00"},
                             Case{Value(7), "label: 2.00"}}) {
        SCOPED_TRACE(test.shown);
        const auto cell = makeCell({{"label", "label"}, {"min", 0}, {"max", 2}});
        // Sets the slider to 0.3 and updates the title, so the text before the turn is known.
        cell->control()->setValue(0.3f);
        cell->_updateLabel();
        cell->setValue(test.given);
        EXPECT_EQ(titleLine(*cell), "label: 0.30");
        // Runs the deferred update that moves the slider, animated, and rewrites the title.
        device().runDue();
        EXPECT_EQ(titleLine(*cell), test.shown);
        EXPECT_TRUE(cell->control()->wasLastSetAnimated());
        // value() returns what was given, unchanged, even when the slider capped it.
        EXPECT_EQ(cell->value(), test.given);
    }
}

TEST_F(QLESliderCellTest, LettingGoStoresTheValueOnceAsAFloat) {
    const auto cell = makeCell({{"label", "Animation"}, {"min", 0}, {"max", 3}});
    // Dragging alone neither stores the value nor updates the title.
    cell->control()->dragThumb(1.5f);
    EXPECT_FALSE(readFile(kSettingsFile));
    EXPECT_EQ(titleLine(*cell), "Animation: 0.00");
    cell->control()->releaseThumb();
    EXPECT_EQ(cell->controlValue(), Value(1.5f));
    // The file holds the value as a double; 1.5 converts exactly, so it equals the float.
    EXPECT_EQ(readFile(kSettingsFile), (Dictionary{{"animationMultiplier", 1.5}}));
    EXPECT_EQ(takeNotifications().size(), 1u);
    EXPECT_EQ(titleLine(*cell), "Animation: 1.50");
}

}  // namespace
}  // namespace quillet
