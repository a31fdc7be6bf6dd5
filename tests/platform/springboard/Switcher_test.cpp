/*
 * Checks the app switcher's layouts. The tests cover their order after launches, the model's
 * agreement with the switcher, each layout's description, and what quitting a layout does to the
 * front app and the log. The fixture installs Mail, Notes and Maps. layoutOf finds a layout by
 * searching descriptions for the identifier, and quit sends the switcher's quit message for a
 * layout with reason 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/platform/springboard/SpringBoardFixture.h"

namespace springboard {
namespace {

class SwitcherTest : public SpringBoardFixture {
  protected:
    SwitcherTest() {
        input.installApp("com.example.mail", "Mail");
        input.installApp("com.example.notes", "Notes");
        input.installApp("com.example.maps", "Maps");
    }

    // The switcher's layout that shows `identifier`.
    runtime::Id layoutOf(const std::string& identifier) {
        for (const runtime::Id& layout :
             runtime::msgSend<std::vector<runtime::Id>>(switcher(), "appLayouts")) {
            // Matches by substring of the description, so the first layout in switcher order whose
            // description contains the identifier is returned.
            if (runtime::msgSend<std::string>(layout, "description").find(identifier) !=
                std::string::npos)
                return layout;
        }
        // Null when no layout names the identifier; quit then passes null as the layout.
        return nullptr;
    }

    void quit(const runtime::Id& layout) {
        runtime::msgSend(switcher(), "_quitAppsRepresentedByAppLayout:forReason:", layout, 1);
    }
};

TEST_F(SwitcherTest, LaunchMovesTheAppsLayoutToTheHead) {
    input.launch("com.example.mail");
    input.launch("com.example.notes");
    const runtime::Id mailLayout = layoutOf("com.example.mail");
    // Relaunching Mail, already in the switcher, moves its existing layout to the head rather than
    // making a new one, as the identity check below confirms.
    runtime::msgSend(application(),
                     "launchApplicationWithIdentifier:suspended:", std::string("com.example.mail"),
                     false);

    EXPECT_EQ(layoutIdentifiers(),
              (std::vector<std::string>{"com.example.mail", "com.example.notes"}));
    EXPECT_EQ(input.appLayoutIdentifiers(), layoutIdentifiers());
    EXPECT_EQ(layoutOf("com.example.mail"), mailLayout);
    EXPECT_EQ(input.frontmostBundleIdentifier(), "com.example.mail");
    // Every launch is logged, including the relaunch.
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"launched com.example.mail", "launched com.example.notes",
                                        "launched com.example.mail"}));
}

TEST_F(SwitcherTest, LaunchOfAnAppNotInstalledDoesNothing) {
    input.launch("com.example.mail");
    // An app that is not installed leaves the front app, the layouts and the log as they were.
    input.launch("com.example.missing");
    EXPECT_EQ(input.frontmostBundleIdentifier(), "com.example.mail");
    EXPECT_EQ(layoutIdentifiers(), std::vector<std::string>{"com.example.mail"});
    EXPECT_EQ(effects(), std::vector<std::string>{"launched com.example.mail"});
}

TEST_F(SwitcherTest, ModelListsTheSameLayouts) {
    input.launch("com.example.mail");
    input.launch("com.example.notes");
    const runtime::Id model = runtime::msgSendToClass<runtime::Id>(
        runtime::classNamed("SBAppSwitcherModel"), "sharedInstance");
    // The model must return the same layout objects, in the same order, as the switcher.
    EXPECT_EQ(runtime::msgSend<std::vector<runtime::Id>>(model, "mainSwitcherAppLayouts"),
              runtime::msgSend<std::vector<runtime::Id>>(switcher(), "appLayouts"));
}

TEST_F(SwitcherTest, LayoutDescriptionNamesItsApp) {
    input.launch("com.example.mail");
    const runtime::Id layout = layoutOf("com.example.mail");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->className(), "SBAppLayout");
    // The items are listed in parentheses; layoutOf depends on the identifier appearing in this
    // text.
    EXPECT_EQ(runtime::msgSend<std::string>(layout, "description"),
              "SBAppLayout {items = (com.example.mail)}");
}

TEST_F(SwitcherTest, QuittingTheAppInFrontRemovesItsLayoutAndGoesHomeSilently) {
    input.launch("com.example.mail");
    input.launch("com.example.notes");
    // Cleared so only the quit's effects are compared; going home after the quit must add no "went
    // home" line.
    device.log().clear();

    quit(layoutOf("com.example.notes"));
    EXPECT_EQ(layoutIdentifiers(), std::vector<std::string>{"com.example.mail"});
    // Quitting the front app leaves the home screen in front.
    EXPECT_EQ(input.frontmostBundleIdentifier(), std::nullopt);
    EXPECT_EQ(effects(), std::vector<std::string>{"quit com.example.notes"});
}

TEST_F(SwitcherTest, QuittingAnAppBehindKeepsTheFront) {
    input.launch("com.example.mail");
    input.launch("com.example.notes");
    quit(layoutOf("com.example.mail"));
    EXPECT_EQ(layoutIdentifiers(), std::vector<std::string>{"com.example.notes"});
    // Notes stays in front because only a layout behind it was quit.
    EXPECT_EQ(input.frontmostBundleIdentifier(), "com.example.notes");
}

TEST_F(SwitcherTest, QuittingALayoutNoLongerInTheSwitcherDoesNothing) {
    input.launch("com.example.mail");
    const runtime::Id layout = layoutOf("com.example.mail");
    quit(layout);
    // The first quit's effect is cleared, so any line after this would come from the repeated quit
    // or the null one.
    device.log().clear();

    quit(layout);
    quit(nullptr);
    EXPECT_TRUE(effects().empty());
}

TEST_F(SwitcherTest, RelaunchAfterQuitMakesAFreshLayout) {
    input.launch("com.example.mail");
    const runtime::Id old = layoutOf("com.example.mail");
    quit(old);
    input.launch("com.example.mail");
    EXPECT_EQ(layoutIdentifiers(), std::vector<std::string>{"com.example.mail"});
    // The relaunch creates a new layout object instead of reviving the one that was quit.
    EXPECT_NE(layoutOf("com.example.mail"), old);
}

}  // namespace
}  // namespace springboard
