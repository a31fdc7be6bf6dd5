/*
 * Checks that a FormViewController keeps its sections in the order added, each with its option
 * flags and multivalued tag. Once the UIKit and forms classes are registered in the current
 * process's class table, a page made through the runtime is a UIViewController. A navigation
 * controller can push and pop it, and the pop is logged as an effect.
 */
#include "platform/forms/FormViewController.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/forms/Classes.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/TemporaryFolder.h"

namespace forms {
namespace {

TEST(FormViewControllerTest, KeepsSectionsInOrderWithTheirOptions) {
    FormViewController page("Modules");
    page.addSection(
        FormSection("Enabled", kSectionRowsDeletable | kSectionRowsReorderable, "enabled"));
    page.addSection(FormSection("Available", kSectionRowsInsertable));

    const auto& sections = page.form().sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title(), "Enabled");
    EXPECT_EQ(sections[0].multivaluedTag(), "enabled");
    // hasOption given two flags holds because both are set.
    EXPECT_TRUE(sections[0].hasOption(kSectionRowsDeletable | kSectionRowsReorderable));
    EXPECT_FALSE(sections[0].hasOption(kSectionRowsInsertable));
    EXPECT_EQ(sections[1].title(), "Available");
    EXPECT_EQ(sections[1].options(), kSectionRowsInsertable);
    // Without the third argument the tag is empty, and a new section has no rows.
    EXPECT_TRUE(sections[1].multivaluedTag().empty());
    EXPECT_TRUE(sections[1].rows().empty());
}

TEST(FormViewControllerTest, PageIsAViewControllerThatAStackCanPush) {
    TemporaryFolder folder;
    device::Device device(device::DeviceOptions{folder.path() / "device"});
    device::ProcessScope inSettings(device.launch("Preferences", "com.apple.Preferences"));
    // Registered in the class table of the current process, Preferences, before make and allocAs
    // look classes up by name.
    uikit::registerClasses(runtime::ClassTable::current());
    registerClasses(runtime::ClassTable::current());

    std::shared_ptr<FormViewController> page = FormViewController::make();
    page->setTitle("Back Settings");
    EXPECT_TRUE(page->isKindOfClass("UIViewController"));
    auto stack = runtime::allocAs<uikit::NavigationController>("UINavigationController");
    // The stack starts with its own root controller beneath the page, so the pop returns the page.
    stack->initWithRootViewController(runtime::allocAs<uikit::ViewController>("UIViewController"));
    stack->pushViewController(page, true);
    EXPECT_EQ(page->navigationController(), stack);
    EXPECT_EQ(stack->popViewControllerAnimated(true), page);
    // The pop writes an effect that names the page by the title set above.
    EXPECT_TRUE(device.log().contains("popped \"Back Settings\"", device::LogKind::effect));
}

}  // namespace
}  // namespace forms
