/*
 * Tests `IndicatorView`, the round button of the overlay row, made by class name through the
 * runtime. A view made with a frame starts 100 points below it and keeps the given frame as
 * `preferedFrame`. Its first subview is a blurred disc with a radius of half the width, and its
 * second is the icon view. `performAction` logs, flags the window for half a second and calls the
 * block with the info. Only the touch control style lets a touch on a disc run it. The base
 * class's settings page is a form with one empty section.
 */
#include <gtest/gtest.h>

#include "overlay/BlockAction.h"
#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/audio/AudioServices.h"
#include "platform/forms/FormViewController.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/VisualEffectView.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// A subclass that only overrides the names, to show `iconName` chooses the icon file.
class BackIconModule : public IndicatorView {
  public:
    std::string iconName() const override { return "back"; }
    std::string extensionName() const override { return "Back Test"; }
};

class IndicatorViewTest : public OverlayFixture {
  protected:
    // Goes through the runtime by class name so subclasses defined at run time can be made; a
    // failed init marks the test failed but still returns the indicator.
    std::shared_ptr<IndicatorView> make(uikit::Rect frame,
                                        const char* className = "IndicatorView") {
        auto indicator = runtime::allocAs<IndicatorView>(className);
        EXPECT_TRUE(indicator && indicator->initWithFrame(frame));
        return indicator;
    }

    static std::shared_ptr<uikit::VisualEffectView> disc(const IndicatorView& indicator) {
        // `at(0)` throws when there are no subviews, and the cast gives null when the first
        // subview is no blur view.
        return std::dynamic_pointer_cast<uikit::VisualEffectView>(indicator.subviews().at(0));
    }
};

TEST_F(IndicatorViewTest, BuiltOneHundredPointsBelowItsFrame) {
    auto indicator = make({100, 600, 50, 50});
    // Made 100 below: y 600 becomes 700, while `preferedFrame` keeps 600.
    EXPECT_EQ(indicator->frame(), (uikit::Rect{100, 700, 50, 50}));
    EXPECT_EQ(indicator->preferedFrame(), (uikit::Rect{100, 600, 50, 50}));
    ASSERT_EQ(indicator->subviews().size(), 2u);
    auto blur = disc(*indicator);
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->effect()->style(), uikit::BlurEffectStyle::regular);
    EXPECT_EQ(blur->frame(), (uikit::Rect{0, 0, 50, 50}));
    // Half the 50-point width, so the disc is round.
    EXPECT_EQ(blur->layer().cornerRadius(), 25.0);
    EXPECT_TRUE(blur->clipsToBounds());
    const auto& icon = indicator->imgView();
    EXPECT_EQ(indicator->subviews().at(1), icon);
    // A 25-point icon centred in the 50-point disc: (50 − 25) / 2 = 12.5 on each side.
    EXPECT_EQ(icon->frame(), (uikit::Rect{12.5, 12.5, 25, 25}));
    EXPECT_EQ(icon->center(), (uikit::Point{25, 25}));
    EXPECT_EQ(icon->alpha(), 0.75);
    EXPECT_EQ(icon->tintColor(), uikit::Color::black());
    EXPECT_EQ(icon->contentMode(), uikit::ContentMode::scaleAspectFit);
    EXPECT_EQ(indicator->layer().shadowRadius(), 8.0);
    EXPECT_EQ(indicator->layer().shadowOpacity(), 0.5);
    EXPECT_EQ(indicator->layer().shadowOffset(), (uikit::Size{0, 0}));
}

TEST_F(IndicatorViewTest, EmptyFrameStillGetsItsIcon) {
    auto indicator = make({});
    // An empty frame still moves down by 100, to y 100, and its disc gets radius 0.
    EXPECT_EQ(indicator->frame(), (uikit::Rect{0, 100, 0, 0}));
    EXPECT_EQ(disc(*indicator)->layer().cornerRadius(), 0.0);
    // The icon keeps its 25-point size even when the frame is zero.
    EXPECT_EQ(indicator->imgView()->frame().width, 25.0);
    ASSERT_TRUE(indicator->imgView()->image());
    EXPECT_EQ(indicator->imgView()->image()->renderingMode(),
              uikit::ImageRenderingMode::alwaysTemplate);
}

TEST_F(IndicatorViewTest, BaseModuleAndIconPath) {
    auto indicator = make({});
    EXPECT_EQ(indicator->extensionName(), "Module");
    EXPECT_EQ(indicator->iconName(), "layers");
    EXPECT_EQ(runtime::msgSend<std::string>(indicator, "extensionName"), "Module");

    // Registering the subclass in the class table makes its overrides answer messages sent through
    // the runtime.
    runtime::ClassTable::current().define("QLEBackTestExtension", "IndicatorView",
                                          runtime::factoryOf<BackIconModule>());
    auto back = make({}, "QLEBackTestExtension");
    EXPECT_EQ(runtime::msgSend<std::string>(back, "extensionName"), "Back Test");
    auto expected =
        uikit::Image::imageWithContentsOfFile("/Library/Application Support/Quillet/icons/back");
    ASSERT_TRUE(expected && back->iconImage());
    // Comparing pixels shows the icon came from the back file and not from the base layers icon.
    EXPECT_TRUE(back->iconImage()->pixels() == expected->pixels());
    EXPECT_FALSE(back->iconImage()->pixels() == indicator->iconImage()->pixels());
}

TEST_F(IndicatorViewTest, MissingIconLeavesTheImageViewEmpty) {
    // With the layers file gone the base icon loads no image, and init still succeeds.
    std::filesystem::remove(
        device().fileSystem().hostPath("/Library/Application Support/Quillet/icons/layers"));
    auto indicator = make({0, 0, 50, 50});
    EXPECT_FALSE(indicator->imgView()->image());
}

TEST_F(IndicatorViewTest, PerformActionFlagsTheWindowForHalfASecond) {
    auto window = this->window();
    auto indicator = make({});
    indicator->performAction();
    EXPECT_TRUE(logged("[qle] performAction --v"));
    EXPECT_TRUE(window->isPreformingAction());
    // First call at 0 s, second at 0.3 s; at 0.5 s the flag is already off, so the second call did
    // not push the first clear back.
    device().runFor(0.3);
    indicator->performAction();
    device().runFor(0.2);  // 0.5 s after the first
    EXPECT_FALSE(window->isPreformingAction());
    // Set by hand at 0.5 s, it still clears at 0.8 s, when the second call's own clear falls due,
    // whatever was set in between.
    window->setIsPreformingAction(true);
    device().runFor(0.29);
    EXPECT_TRUE(window->isPreformingAction());
    device().runFor(0.01);  // 0.5 s after the second
    EXPECT_FALSE(window->isPreformingAction());
}

// At file scope so the capture-free block can write them; the test resets the count before use.
int blockCalls = 0;
std::string blockBundle;

TEST_F(IndicatorViewTest, PerformActionCallsTheBlockWithTheInfo) {
    auto indicator = make({});
    blockCalls = 0;
    indicator->setInfo(Dictionary{{"bundleId", "com.example.mail"}});
    indicator->setBlock([](const Value& info) {
        ++blockCalls;
        blockBundle = *info["bundleId"].asString();
    });
    indicator->performAction();
    EXPECT_EQ(blockCalls, 1);
    EXPECT_EQ(blockBundle, "com.example.mail");
}

TEST_F(IndicatorViewTest, RecordsBecomeIndicatorsWithOrWithoutCustomImage) {
    defineTestModules({"Plain"});
    auto window = this->window();
    auto custom =
        uikit::Image::imageWithContentsOfFile("/Library/Application Support/Quillet/icons/star");
    ASSERT_TRUE(custom);
    // A record with only a name gets the module's template icon, while one with an image and info
    // uses that image as given.
    std::vector<QLEWindow::RowEntry> entries{
        std::make_shared<BlockAction>("Plain", [](const Value&) {}),
        std::make_shared<BlockAction>("Plain", custom,
                                      Value(Dictionary{{"bundleId", "com.example.notes"}}),
                                      [](const Value&) {}),
    };
    window->presentActions(entries, false);
    ASSERT_EQ(window->currentIndicators().size(), 2u);
    const auto& plain = window->currentIndicators()[0];
    const auto& pictured = window->currentIndicators()[1];
    EXPECT_EQ(plain->imgView()->alpha(), 0.75);
    EXPECT_EQ(plain->imgView()->image()->renderingMode(),
              uikit::ImageRenderingMode::alwaysTemplate);
    EXPECT_TRUE(plain->block());
    // With no info the indicator holds None, not an empty dictionary.
    EXPECT_TRUE(plain->info().isNone());
    EXPECT_EQ(pictured->imgView()->alpha(), 1.0);
    EXPECT_EQ(pictured->imgView()->image(), custom);
    EXPECT_EQ(pictured->info()["bundleId"], Value("com.example.notes"));
}

TEST_F(IndicatorViewTest, TouchesReachTheWindowOnlyInTouchStyle) {
    defineTestModules({"A"});
    writeSettings(Dictionary{{"modules", Array{"A"}}, {"feedbackOnRelease", true}});
    auto window = this->window();
    window->presentDelayed();
    device().runFor(1);
    const uikit::Point disc{187.5, 630};
    const std::shared_ptr<IndicatorView> indicator = window->currentIndicators().at(0);
    // The scale a running spring animation is heading to, or the current scale when none runs.
    auto scaleTarget = [&] {
        auto animation = spring::SpringEngine::current().animation(*indicator, "springAnimation");
        return animation ? animation->target().x : indicator->scale().x;
    };

    // In tilt and drag styles a full touch on the disc runs no action and plays no sound.
    for (const std::uint64_t style : {QLEWindow::ControlStyleTilt, QLEWindow::ControlStyleDrag}) {
        window->setControlStyle(style);
        window->endTouch(window->beginTouch(disc), disc);  // nothing happens
        device().runFor(1);
    }
    EXPECT_FALSE(logged("[qle] performAction --v"));
    EXPECT_TRUE(audio::playedSounds(springBoard).empty());

    window->setControlStyle(QLEWindow::ControlStyleTouch);
    device().runFor(1);
    // A cancelled touch still runs the action on the down but plays nothing, since
    // `feedbackOnRelease` is the only feedback set.
    window->cancelTouch(window->beginTouch(disc));
    device().runDue();
    EXPECT_EQ(logCount("[qle] performAction --v"), 1u);  // the down only
    EXPECT_TRUE(audio::playedSounds(springBoard).empty());
    // The action's own step relaxes the pressed row 0.2 s later.
    device().runFor(0.19);
    // At 0.19 s the pressed target 0.5 holds; at 0.2 s it turns to 0.75.
    EXPECT_EQ(scaleTarget(), 0.5);
    device().runFor(0.01);
    EXPECT_EQ(scaleTarget(), 0.75);

    // A touch that ends on the disc runs the action again and plays one sound on the release.
    window->endTouch(window->beginTouch(disc), disc);
    device().runDue();
    EXPECT_EQ(logCount("[qle] performAction --v"), 2u);
    EXPECT_EQ(audio::playedSounds(springBoard).size(), 1u);
}

TEST_F(IndicatorViewTest, DefaultSettingsPageHasOneEmptySection) {
    // `settingsViewController` is sent to the class, not to an instance.
    auto page = runtime::msgSendToClass<std::shared_ptr<forms::FormViewController>>(
        runtime::classNamed("IndicatorView"), "settingsViewController");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->title().empty());
    // A navigation stack and the back handler's walk know it by its class.
    EXPECT_TRUE(page->isKindOfClass("UIViewController"));
    ASSERT_EQ(page->form().sections().size(), 1u);
    const forms::FormSection& section = page->form().sections()[0];
    EXPECT_EQ(section.title(), "No Settings to Configure...");
    EXPECT_EQ(section.options(), 7u);
    EXPECT_EQ(section.multivaluedTag(), "textFieldRow");
    EXPECT_TRUE(section.rows().empty());
}

}  // namespace
}  // namespace quillet
