/*
 * Registers HelpPage with the runtime under a one-argument selector and gives its navigation item
 * a right bar button that targets the page. It checks that press() sends that selector to the
 * target with the button item as the argument. It then checks that the item does not keep its
 * target alive.
 */
#include "platform/uikit/BarButtonItem.h"

#include <gtest/gtest.h>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/NavigationItem.h"
#include "tests/platform/uikit/ViewControllerFixture.h"

namespace uikit {
namespace {

using BarButtonItemTest = ViewControllerFixture;

class HelpPage : public ViewController {
  public:
    void showHelpAlert(const std::shared_ptr<BarButtonItem>& sender) { senders.push_back(sender); }
    std::vector<std::shared_ptr<BarButtonItem>> senders;
};

TEST_F(BarButtonItemTest, PressSendsTheActionToTheTargetWithTheItem) {
    runtime::Class& pageClass = runtime::ClassTable::current().define(
        "HelpPage", "UIViewController", runtime::factoryOf<HelpPage>());
    // The trailing colon in "showHelpAlert:" matches the single sender argument of
    // HelpPage::showHelpAlert.
    pageClass.setMethod("showHelpAlert:", runtime::implementationOf(&HelpPage::showHelpAlert));
    auto page = runtime::allocAs<HelpPage>("HelpPage");
    page->navigationItem()->setRightBarButtonItem(
        std::make_shared<BarButtonItem>("Help", BarButtonItemStyle::plain, page, "showHelpAlert:"));

    std::shared_ptr<BarButtonItem> help = page->navigationItem()->rightBarButtonItem();
    help->press();
    EXPECT_EQ(page->senders, std::vector<std::shared_ptr<BarButtonItem>>{help});

    // The item does not keep its target alive.
    std::weak_ptr<HelpPage> gone = page;
    page.reset();
    EXPECT_TRUE(gone.expired());
    // The target has expired here, so this press has no receiver and must still return normally.
    help->press();
}

}  // namespace
}  // namespace uikit
