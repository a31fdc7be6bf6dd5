/*
 * Checks the alert's tap path: a tap does nothing until a page presents the alert, then it
 * dismisses the alert and runs the action's handler after that. The recorded device effects show
 * the order of those two steps.
 */
#include "platform/uikit/AlertController.h"

#include <gtest/gtest.h>

#include "platform/device/System.h"
#include "tests/platform/uikit/ViewControllerFixture.h"

namespace uikit {
namespace {

using AlertControllerTest = ViewControllerFixture;

TEST_F(AlertControllerTest, TappingAnActionDismissesTheAlertThenRunsItsHandler) {
    auto page = navigation({screen("Settings")});
    auto alert = AlertController::make("Help!", "Rest your finger.", AlertControllerStyle::alert);
    std::shared_ptr<AlertAction> handled;
    alert->addAction(std::make_shared<AlertAction>("Ok", AlertActionStyle::defaultStyle,
                                                   [&](const std::shared_ptr<AlertAction>& action) {
                                                       handled = action;
                                                       // The handler records its own effect so the expected
                                                       // list below can check that it runs after the
                                                       // dismissal.
                                                       device::recordEffect("handled Ok");
                                                   }));
    alert->addAction(std::make_shared<AlertAction>("Cancel", AlertActionStyle::cancel, nullptr));
    EXPECT_TRUE(alert->isKindOfClass("UIViewController"));

    // Nothing is tapped on an alert that is not on view.
    EXPECT_FALSE(alert->tapAction("Ok"));
    page->presentViewController(alert, true, nullptr);
    // A title that matches no action returns false and leaves the alert presented.
    EXPECT_FALSE(alert->tapAction("Later"));
    EXPECT_EQ(page->presentedViewController(), alert);

    EXPECT_TRUE(alert->tapAction("Ok"));
    // The dismissal effect comes first, so the alert is already gone when the handler runs.
    EXPECT_EQ(effects(), (std::vector<std::string>{"dismissed \"Help!\"", "handled Ok"}));
    // The handler receives the same shared action that was added first, not a copy.
    EXPECT_EQ(handled, alert->actions()[0]);
    EXPECT_EQ(page->presentedViewController(), nullptr);

    // An action without a handler only closes the alert.
    page->presentViewController(alert, true, nullptr);
    EXPECT_TRUE(alert->tapAction("Cancel"));
    EXPECT_EQ(page->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace uikit
