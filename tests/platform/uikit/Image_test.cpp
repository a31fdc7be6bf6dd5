/*
 * Checks Image loading from the device's file system. The fixture maps device paths to host paths
 * and writes small PNGs through libpng's simplified API, or raw text, to those paths. The cases
 * check size and scale, pixel reads, no image for unreadable files, and shared decoded pixels.
 * They also cover decoding again when the file's bytes change, rendering-mode copies, the bundled
 * icons as black-on-clear glyphs, and how ImageView takes an image.
 */
#include "platform/uikit/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/uikit/ImageView.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

class ImageTest : public UIKitFixture {
  protected:
    // Creates the parent folders on the host, so a write to a device folder that does not exist
    // yet succeeds.
    std::filesystem::path hostPath(std::string_view devicePath) {
        auto path = device().fileSystem().hostPath(devicePath);
        std::filesystem::create_directories(path.parent_path());
        return path;
    }

    // A 2x1 PNG: an opaque red pixel and a half-transparent blue one, or the
    // first pixel in another colour.
    void writeTinyPng(std::string_view devicePath, unsigned char red = 255) {
        // RGBA bytes, four per pixel; the second pixel's alpha of 128 makes it half transparent.
        const unsigned char pixels[] = {red, 0, 0, 255, 0, 0, 255, 128};
        // libpng's simplified API needs the struct zeroed before version, size and format are
        // filled in.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 lets libpng work out the stride from the width and format; no colour
        // map is used.
        ASSERT_TRUE(
            png_image_write_to_file(&image, hostPath(devicePath).c_str(), 0, pixels, 0, nullptr));
    }

    void writeText(std::string_view devicePath, const std::string& text) {
        // Binary mode writes the text's bytes unchanged, including the PNG signature written
        // below.
        std::ofstream(hostPath(devicePath), std::ios::binary) << text;
    }
};

TEST_F(ImageTest, LoadsAPngFromTheDevicesFileSystem) {
    writeTinyPng("/var/tiny");
    auto image = Image::imageWithContentsOfFile("/var/tiny");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{2, 1}));
    EXPECT_EQ(image->renderingMode(), ImageRenderingMode::automatic);
    EXPECT_EQ(image->pixelAt(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(image->pixelAt(1, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 128}));
    // x = 2 is past the 2-pixel width, and the read gives all zeros instead of failing.
    EXPECT_EQ(image->pixelAt(2, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(ImageTest, DoubleScaleNameHalvesTheSizeInPoints) {
    writeTinyPng("/var/tiny@2x.png");
    auto image = Image::imageWithContentsOfFile("/var/tiny@2x.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2.0);
    // A 2x1-pixel image at scale 2 measures 1 by 0.5 points.
    EXPECT_EQ(image->size(), (Size{1, 0.5}));
}

TEST_F(ImageTest, UnreadableFilesGiveNoImage) {
    writeText("/var/text", "not a picture");
    writeText("/var/empty", "");
    // Only the 8-byte PNG signature, with no chunks after it.
    writeText("/var/truncated", "\x89PNG\r\n\x1a\n");
    // Creating the parent of "x" makes /var/folder a directory, so a folder path is also tried as
    // an image.
    std::filesystem::create_directories(hostPath("/var/folder/x").parent_path());
    for (const char* path :
         {"/var/missing", "/var/text", "/var/empty", "/var/truncated", "/var/folder"})
        EXPECT_EQ(Image::imageWithContentsOfFile(path), nullptr) << path;
}

TEST_F(ImageTest, AFileReadAgainGivesANewImageOfTheSamePixels) {
    writeTinyPng("/var/tiny");
    auto first = Image::imageWithContentsOfFile("/var/tiny");
    auto second = Image::imageWithContentsOfFile("/var/tiny");
    ASSERT_TRUE(first && second);
    // The two reads give separate Image objects, but they share one set of decoded pixels.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->sharesPixelsWith(*second));
}

TEST_F(ImageTest, AFileChangedInPlaceOrReplacedIsDecodedAgain) {
    writeTinyPng("/var/tiny");
    ASSERT_EQ(Image::imageWithContentsOfFile("/var/tiny")->pixelAt(0, 0)[0], 255);
    // The same size, at once: only the bytes tell the change.
    writeTinyPng("/var/tiny", 7);
    auto changed = Image::imageWithContentsOfFile("/var/tiny");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pixelAt(0, 0)[0], 7);
    writeText("/var/tiny", "no longer a picture");
    // Once the same path holds text, loading gives nullptr instead of the pixels decoded before.
    EXPECT_EQ(Image::imageWithContentsOfFile("/var/tiny"), nullptr);
    writeTinyPng("/var/tiny.new", 9);
    // The rename puts a new file at the same path, and the next load decodes its first byte, 9.
    std::filesystem::rename(hostPath("/var/tiny.new"), hostPath("/var/tiny"));
    EXPECT_EQ(Image::imageWithContentsOfFile("/var/tiny")->pixelAt(0, 0)[0], 9);
}

TEST_F(ImageTest, RenderingModeMakesANewImageSharingThePixels) {
    writeTinyPng("/var/tiny");
    auto original = Image::imageWithContentsOfFile("/var/tiny");
    ASSERT_TRUE(original);
    // The copy has the new mode while the original keeps automatic; both read the same pixels.
    auto glyph = original->imageWithRenderingMode(ImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(glyph->renderingMode(), ImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(original->renderingMode(), ImageRenderingMode::automatic);
    EXPECT_TRUE(glyph->sharesPixelsWith(*original));
    EXPECT_EQ(glyph->size(), original->size());
}

TEST_F(ImageTest, EveryIconResourceDecodesAsATemplateGlyph) {
    // QUILLET_SOURCE_DIR points at the source tree. Each icon there is copied into the device's
    // icons folder and then loaded by its device path.
    const std::filesystem::path icons = std::filesystem::path(QUILLET_SOURCE_DIR) /
                                        "layout/Library/Application Support/Quillet/icons";
    const char* names[] = {"back",   "layers",  "home",     "screenshot", "lock",
                           "search", "cancel",  "touch",    "return",     "switch",
                           "star",   "loading", "settings", "ok",         "unlock"};
    const std::string deviceFolder = "/Library/Application Support/Quillet/icons/";
    for (const char* name : names) {
        std::filesystem::copy_file(icons / name, hostPath(deviceFolder + name));
        auto image = Image::imageWithContentsOfFile(deviceFolder + name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->size(), (Size{50, 50})) << name;
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < image->pixelHeight(); ++y) {
            for (int x = 0; x < image->pixelWidth(); ++x) {
                const auto pixel = image->pixelAt(x, y);
                // Every colour channel is zero, so each icon is black and only alpha draws its
                // shape.
                EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << name;
                opaque += pixel[3] == 255;
                clear += pixel[3] == 0;
            }
        }
        // More than 50 fully opaque pixels and more than 500 fully clear ones mean the glyph has a
        // drawn shape on a clear ground.
        EXPECT_GT(opaque, 50) << name;
        EXPECT_GT(clear, 500) << name;
    }
}

TEST_F(ImageTest, ImageViewTakesTheImagesSizeAndNoTouches) {
    writeTinyPng("/var/tiny@2x.png");
    auto view = std::make_shared<ImageView>();
    view->initWithImage(Image::imageWithContentsOfFile("/var/tiny@2x.png"));
    // The view's frame takes the image's size in points, 1 by 0.5 from the @2x name, at the
    // origin.
    EXPECT_EQ(view->frame(), (Rect{0, 0, 1, 0.5}));
    // An image view starts with interaction off, so touches pass through it.
    EXPECT_FALSE(view->isUserInteractionEnabled());
}

}  // namespace
}  // namespace uikit
