/*
 * Checks that the tab bar selects only its own tabs, and how the selection follows when the tab
 * list changes.
 */
#include "platform/uikit/TabBarController.h"

#include <gtest/gtest.h>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/platform/uikit/ViewControllerFixture.h"

namespace uikit {
namespace {

using TabBarControllerTest = ViewControllerFixture;

TEST_F(TabBarControllerTest, SelectsOnlyItsOwnTabs) {
    auto tabs = runtime::allocAs<TabBarController>("UITabBarController");
    EXPECT_EQ(tabs->selectedViewController(), nullptr);
    // With no tabs, nothing is selected and the index is kNoSelection.
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::kNoSelection);

    auto mail = screen("Mail");
    auto notes = screen("Notes");
    auto stack = navigation({screen("Music")});
    tabs->setViewControllers({mail, notes, stack});
    // Setting tabs selects the first one.
    EXPECT_EQ(tabs->selectedViewController(), mail);

    tabs->setSelectedIndex(2);
    EXPECT_EQ(runtime::msgSend<std::shared_ptr<ViewController>>(tabs, "selectedViewController"),
              stack);
    // The screen title comes from the selected stack's top screen, "Music".
    EXPECT_EQ(tabs->screenTitle(), "Music");
    tabs->setSelectedIndex(3);
    tabs->setSelectedViewController(screen("Elsewhere"));
    // Index 3 is past the end, and "Elsewhere" is not a tab, so both are ignored and the index
    // stays 2.
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    tabs->setSelectedViewController(notes);
    EXPECT_EQ(tabs->selectedIndex(), 1u);

    // The selection survives new tabs that keep it and moves to the first
    // tab otherwise.
    tabs->setViewControllers({stack, notes});
    // notes was selected and is still among the new tabs, so it stays selected. Mail's list lacks
    // notes, so the first tab is selected.
    EXPECT_EQ(tabs->selectedViewController(), notes);
    tabs->setViewControllers({mail, stack});
    EXPECT_EQ(tabs->selectedViewController(), mail);
    tabs->setViewControllers({});
    EXPECT_EQ(tabs->selectedViewController(), nullptr);
    // Clearing the tabs leaves nothing selected and unlinks the old tabs from the controller.
    EXPECT_EQ(mail->tabBarController(), nullptr);
}

}  // namespace
}  // namespace uikit
