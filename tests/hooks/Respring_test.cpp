#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hooks/HookState.h"
#include "hooks/Quillet.h"
#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/substrate/Loader.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using Names = std::vector<std::string>;

class RespringTest : public HooksFixture {
  protected:
    Names row() {
        Names names;
        for (const auto& indicator : window()->currentIndicators())
            names.push_back(indicator->extensionName());
        return names;
    }
};

TEST_F(RespringTest, ConfirmRestartsTheHomeScreenWhichLoadsTheLibraryAnew) {
    boot();
    input.installApp("com.example.mail", "Mail");
    input.launch("com.example.mail");
    bringRowUp();
    ASSERT_EQ(row(), (Names{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}));
    window()->selectIndicator(4);
    input.click();
    ASSERT_EQ(row(), (Names{"Confirm", "Cancel"}));

    const std::weak_ptr<QLEWindow> before = window();
    const int homeScreen = device().process("SpringBoard")->identifier();
    window()->selectIndicator(0);
    takeSystemCalls();
    // The press runs Confirm and the home screen ends with it; the click's
    // release then reaches no home screen and is lost.
    input.click();
    scope.reset();
    EXPECT_EQ(effects().back(), "spawned /usr/bin/killall killall backboardd");
    EXPECT_FALSE(device().process("SpringBoard"));

    device().runFor(1.0);
    device::Process* restarted = device().process("SpringBoard");
    ASSERT_TRUE(restarted);
    EXPECT_NE(restarted->identifier(), homeScreen);
    scope = std::make_unique<device::ProcessScope>(*restarted);
    device().runFor(1.0);

    EXPECT_EQ(effects().back(), "restarted SpringBoard");
    EXPECT_EQ(takeSystemCalls(),
              (std::vector<std::string>{"applicationDidFinishLaunching:",
                                        "initWithIdentifier:forReason:queue:invalidationBlock:"}));
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(substrate::Loader::isLoaded(*restarted, libraryImage().installPath));
    EXPECT_EQ(
        device().log().count("system applicationDidFinishLaunching:", device::LogKind::effect), 2u);
    EXPECT_EQ(HookState::current().window, window());
    EXPECT_TRUE(window()->currentIndicators().empty());
    EXPECT_FALSE(window()->isPresenting() || window()->isShowing());
    EXPECT_EQ(input.appLayoutIdentifiers(), Names{"com.example.mail"});
    EXPECT_FALSE(input.frontmostBundleIdentifier());
}

}  // namespace
}  // namespace quillet
