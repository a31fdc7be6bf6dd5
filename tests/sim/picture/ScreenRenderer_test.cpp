#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/uikit/BlurEffect.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/VisualEffectView.h"
#include "platform/uikit/Window.h"
#include "sim/picture/ScreenRenderer.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr uikit::Color kRed{1, 0, 0, 1};
// A column that nothing in the scene covers; the background varies only from
// top to bottom, so it shows the background of every row.
constexpr double kEmptyColumn = 330;

// One window on an iphone8 home screen holding a blurred disc, a tinted
// template icon, a label, a hidden view and two scaled views.
class ScreenRendererTest : public ::testing::Test {
  protected:
    ScreenRendererTest()
        : device_(device::DeviceOptions{folder_.path() / "device", device::ScreenModel::iphone8}),
          scope_(device_.launch("SpringBoard", "com.apple.springboard")) {
        window_->initWithFrame({0, 0, 375, 667});
        window_->setHidden(false);

        auto disc = std::make_shared<uikit::VisualEffectView>();
        disc->initWithEffect(uikit::BlurEffect::effectWithStyle(uikit::BlurEffectStyle::regular));
        disc->setFrame({40, 120, 60, 60});
        disc->layer().setCornerRadius(30);
        disc->setClipsToBounds(true);
        window_->addSubview(disc);

        // Any opaque pixels: a template image is only a mask.
        auto pixels = std::make_shared<const uikit::Image::Pixels>(4 * 4 * 4, 0xFF);
        auto icon = std::make_shared<uikit::ImageView>();
        icon->initWithImage(std::make_shared<uikit::Image>(
            4, 4, pixels, 1, uikit::ImageRenderingMode::alwaysTemplate));
        icon->setFrame({140, 120, 40, 20});
        icon->setContentMode(uikit::ContentMode::scaleAspectFit);
        icon->setTintColor(kRed);
        window_->addSubview(icon);

        auto label = std::make_shared<uikit::Label>();
        label->setFrame({0, 220, 300, 30});
        label->setText("Tilt to choose");
        label->setTextAlignment(uikit::TextAlignment::center);
        label->setFont(uikit::Font::boldSystemFont(20));
        window_->addSubview(label);

        hidden_ = square({40, 300, 60, 60});
        hidden_->setHidden(true);
        halved_ = square({140, 300, 60, 60});
        halved_->setScale({0.5, 0.5});
        square({240, 300, 60, 60})->setScale({0, 0});
    }

    std::shared_ptr<uikit::View> square(uikit::Rect frame) {
        auto view = std::make_shared<uikit::View>();
        view->setFrame(frame);
        view->setBackgroundColor(kRed);
        window_->addSubview(view);
        return view;
    }

    ScreenPicture picture() const {
        ScreenPicture picture;
        picture.screen = screen_;
        picture.frontName = "Home Screen";
        picture.windows.push_back(*ViewSnapshot::of(*window_));
        return picture;
    }

    // Renders the scene and reads the picture back.
    void render() {
        const auto png = folder_.path() / "screen.png";
        ASSERT_EQ(renderer_.renderScreen(picture(), png), std::nullopt);
        std::ifstream file(png, std::ios::binary);
        const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file), {}};
        image_ = uikit::Image::imageWithData(data);
        ASSERT_TRUE(image_);
    }

    Rgba at(double x, double y) const {
        const uikit::Point pixel = renderer_.pictureLocation(screen_, {x, y});
        return image_->pixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    Rgba backgroundAt(double y) const { return at(kEmptyColumn, y); }

    // Draws `scene` into memory.
    RenderedScreen drawn(const ScreenPicture& scene) const {
        std::optional<RenderedScreen> rendered = renderer_.render(scene);
        EXPECT_TRUE(rendered);
        return rendered ? std::move(*rendered) : RenderedScreen(0, 0, {});
    }
    // The red, green and blue of a point of the screen in `picture`, which is
    // opaque there.
    Rgba colourAt(const RenderedScreen& picture, double x, double y) const {
        const uikit::Point pixel = renderer_.pictureLocation(screen_, {x, y});
        const std::uint32_t argb =
            picture.pixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }
    // How many points of the screen between `top` and `bottom` differ.
    int differingPoints(const RenderedScreen& a,
                        const RenderedScreen& b,
                        double top,
                        double bottom) const {
        int count = 0;
        for (double y = top; y < bottom; y += 1) {
            for (double x = 0; x < screen_.width; x += 1)
                count += colourAt(a, x, y) != colourAt(b, x, y);
        }
        return count;
    }

    const device::ScreenGeometry screen_ = device::geometryOf(device::ScreenModel::iphone8);
    TemporaryFolder folder_;
    device::Device device_;
    device::ProcessScope scope_;
    std::shared_ptr<uikit::Window> window_ = std::make_shared<uikit::Window>();
    std::shared_ptr<uikit::View> hidden_;
    std::shared_ptr<uikit::View> halved_;
    ScreenRenderer renderer_;
    std::shared_ptr<const uikit::Image> image_;
};

TEST_F(ScreenRendererTest, DrawsTheDiscRoundAndTheTemplateIconInItsTint) {
    render();
    EXPECT_NE(at(70, 150), backgroundAt(150));
    // The square's corner lies outside the rounded disc.
    EXPECT_EQ(at(41, 121), backgroundAt(121));
    const Rgba red{255, 0, 0, 255};
    EXPECT_EQ(at(160, 130), red);
    // Fitted into the wide frame, the square icon leaves its sides empty.
    EXPECT_EQ(at(142, 130), backgroundAt(130));
}

TEST_F(ScreenRendererTest, DrawsTheLabelsText) {
    render();
    int inked = 0;
    for (double x = 0; x < 300; x += 0.5) {
        if (at(x, 235) != backgroundAt(235))
            ++inked;
    }
    EXPECT_GT(inked, 20);
}

TEST_F(ScreenRendererTest, LeavesOutHiddenViewsAndDrawsScaledOnesAboutTheirCentre) {
    render();
    EXPECT_EQ(at(70, 330), backgroundAt(330));
    const Rgba red{255, 0, 0, 255};
    EXPECT_EQ(at(170, 330), red);
    EXPECT_EQ(at(145, 305), backgroundAt(305));
    // A view scaled to nothing shows nothing and spoils nothing after it.
    EXPECT_EQ(at(270, 330), backgroundAt(330));
}

TEST_F(ScreenRendererTest, AlphaMultipliesDownTheTree) {
    window_->setAlpha(0.5);
    halved_->setAlpha(0.5);
    render();
    const Rgba quarterRed = at(170, 330);
    const Rgba background = backgroundAt(330);
    EXPECT_NEAR(quarterRed[0], background[0] * 0.75 + 255 * 0.25, 2);
    EXPECT_NEAR(quarterRed[1], background[1] * 0.75, 2);
}

TEST_F(ScreenRendererTest, TheTitleIsTheShownScreensAndEachPresentedScreenIsACardOverIt) {
    ScreenPicture mail = picture();
    mail.frontName = "Mail";
    ScreenPicture inbox = mail;
    inbox.screenTitles = {"Inbox"};
    ScreenPicture message = mail;
    message.screenTitles = {"Message"};
    ScreenPicture named = mail;
    named.screenTitles = {"Mail"};
    const RenderedScreen withInbox = drawn(inbox);
    const RenderedScreen withMessage = drawn(message);
    // Only the title's band differs; the app's name is the title of an app
    // that shows no screen.
    EXPECT_GT(differingPoints(withInbox, withMessage, 44, 88), 100);
    EXPECT_EQ(differingPoints(withInbox, withMessage, 88, screen_.height), 0);
    EXPECT_EQ(drawn(mail), drawn(named));
    // A short title sits in the middle, leaving the left of its band empty.
    for (double x = 0; x < 100; x += 1)
        ASSERT_EQ(colourAt(withInbox, x, 66), colourAt(withInbox, kEmptyColumn, 66)) << x;

    ScreenPicture presented = inbox;
    presented.screenTitles.push_back("Compose");
    const RenderedScreen withCard = drawn(presented);
    // The card covers the screen below the title under it, which dims, and
    // its own title is drawn on it.
    const Rgba card = colourAt(withCard, kEmptyColumn, 400);
    EXPECT_GE(card[0], 240);
    EXPECT_GE(card[2], 240);
    EXPECT_LT(colourAt(withCard, kEmptyColumn, 20)[0], colourAt(withInbox, kEmptyColumn, 20)[0]);
    EXPECT_GT(differingPoints(withInbox, withCard, 96, 152), 100);
    // The title under it stays in view.
    ScreenPicture otherUnder = presented;
    otherUnder.screenTitles[0] = "Message";
    EXPECT_GT(differingPoints(withCard, drawn(otherUnder), 44, 88), 100);

    // Another card lies over the first below its title.
    ScreenPicture twoCards = presented;
    twoCards.screenTitles.push_back("Attach");
    const RenderedScreen withTwoCards = drawn(twoCards);
    EXPECT_GT(differingPoints(withCard, withTwoCards, 152, 208), 100);
    ScreenPicture otherFirstCard = twoCards;
    otherFirstCard.screenTitles[1] = "Reply";
    EXPECT_GT(differingPoints(withTwoCards, drawn(otherFirstCard), 96, 152), 100);
}

TEST_F(ScreenRendererTest, TheLockScreenShowsTheTimeOfDayUnderTheWindows) {
    ScreenPicture locked = picture();
    locked.frontName = "Mail";
    locked.screenTitles = {"Inbox"};
    locked.locked = true;
    locked.wallClock = 10 * 3600 + 5;
    const RenderedScreen lockScreen = drawn(locked);
    const Rgba below = colourAt(lockScreen, kEmptyColumn, 600);
    EXPECT_LT(below[0] + below[1] + below[2], 3 * 40);
    // The window's views are still drawn over it.
    EXPECT_EQ(colourAt(lockScreen, 170, 330), (Rgba{255, 0, 0, 255}));

    // The time changes with the minute, and only then.
    ScreenPicture sameMinute = locked;
    sameMinute.wallClock += 50;
    EXPECT_EQ(drawn(sameMinute), lockScreen);
    ScreenPicture nextDay = locked;
    nextDay.wallClock += 24 * 3600;
    EXPECT_EQ(drawn(nextDay), lockScreen);
    ScreenPicture nextMinute = locked;
    nextMinute.wallClock += 60;
    EXPECT_GT(differingPoints(lockScreen, drawn(nextMinute), 100, 190), 20);
    // And the title is not drawn on the lock screen.
    ScreenPicture otherTitle = locked;
    otherTitle.screenTitles = {"Message"};
    EXPECT_EQ(drawn(otherTitle), lockScreen);
}

TEST_F(ScreenRendererTest, TheWindowsLieAboveTheHomeIndicatorBar) {
    const device::ScreenGeometry iphonex = device::geometryOf(device::ScreenModel::iphonex);
    ViewSnapshot square;
    square.center = {iphonex.width / 2, iphonex.height - 10};
    square.bounds = {0, 0, 200, 20};
    square.backgroundColor = kRed;
    ScreenPicture picture;
    picture.screen = iphonex;
    picture.frontName = "Home Screen";
    picture.windows.push_back(square);
    const RenderedScreen rendered = drawn(picture);
    const uikit::Point onTheBar = renderer_.pictureLocation(iphonex, square.center);
    EXPECT_EQ(rendered.pixelAt(static_cast<int>(onTheBar.x), static_cast<int>(onTheBar.y)),
              0xFFFF0000u);
}

TEST(RenderedScreenTest, APixelOutsideThePictureIsTransparent) {
    const RenderedScreen picture(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(picture.pixelAt(1, 0), 2u);
    EXPECT_EQ(picture.pixelAt(0, 1), 3u);
    for (const auto& [x, y] : {std::pair{2, 0}, {0, 2}, {-1, 0}, {0, -1}})
        EXPECT_EQ(picture.pixelAt(x, y), 0u) << x << "," << y;
}

TEST_F(ScreenRendererTest, ReportsAPictureThatCannotBeWrittenOrDrawn) {
    EXPECT_EQ(renderer_.renderScreen(picture(), folder_.path() / "missing" / "screen.png"),
              "No such file or directory");
    // Past cairo's largest picture.
    const auto png = folder_.path() / "huge.png";
    EXPECT_EQ(ScreenRenderer(1000).renderScreen(picture(), png), "it could not be drawn");
    // Drawn, but too wide for cairo to encode: cairo says why.
    const RenderedScreen tooWide(40000, 1, RenderedScreen::Pixels(40000));
    EXPECT_EQ(ScreenRenderer::write(tooWide, png),
              "invalid value (typically too big) for the size of the input (surface, pattern, "
              "etc.)");
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace sim
