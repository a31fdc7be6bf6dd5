#include "platform/forms/FormViewController.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(sections[0].hasOption(kSectionRowsDeletable | kSectionRowsReorderable));
    EXPECT_FALSE(sections[0].hasOption(kSectionRowsInsertable));
    EXPECT_EQ(sections[1].title(), "Available");
    EXPECT_EQ(sections[1].options(), kSectionRowsInsertable);
    EXPECT_TRUE(sections[1].multivaluedTag().empty());
    EXPECT_TRUE(sections[1].rows().empty());
}

}  // namespace
}  // namespace forms
