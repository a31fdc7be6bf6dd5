#include "sim/picture/ScreenRenderer.h"

#include <cmath>
#include <new>
#include <numbers>

#include "platform/uikit/Color.h"
#include "sim/picture/CairoHandles.h"
#include "sim/picture/CairoPaths.h"
#include "sim/picture/ScreenContent.h"
#include "sim/picture/ViewTreePainter.h"

namespace sim {

namespace {

// Room around the device body, in points.
constexpr double kMargin = 20;
// cairo's limit for an image's side.
constexpr double kLargestPictureSide = 32767;

// The body around the screen, in points.
struct Outline {
    double side;
    double top;
    double bottom;
    double bodyCornerRadius;
    double screenCornerRadius;
};

Outline outlineOf(const device::ScreenGeometry& screen) {
    // A home button needs deep bezels above and below the screen; without one
    // the screen reaches almost to the body's rounded edge.
    if (screen.hasHomeButton)
        return {22, 100, 100, 56, 0};
    return {14, 14, 14, 54, 40};
}

ViewSnapshot homeIndicator(const device::ScreenGeometry& screen, bool onDark) {
    constexpr double kWidth = 134;
    constexpr double kHeight = 5;
    constexpr double kAboveBottom = 8;
    ViewSnapshot bar;
    bar.center = {screen.width / 2, screen.height - kAboveBottom - kHeight / 2};
    bar.bounds = {0, 0, kWidth, kHeight};
    bar.backgroundColor = (onDark ? uikit::Color::white() : uikit::Color::black()).withAlpha(0.7);
    bar.layer.setCornerRadius(kHeight / 2);
    return bar;
}

void paintBody(cairo_t* context, uikit::Rect body, const Outline& outline) {
    addRoundedRectangle(context, body, outline.bodyCornerRadius);
    cairo_set_source_rgb(context, 0.11, 0.11, 0.12);
    cairo_fill_preserve(context);
    cairo_set_source_rgb(context, 0.38, 0.38, 0.4);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);
}

void paintHomeButtonBezels(cairo_t* context, uikit::Rect body, const Outline& outline) {
    const double middle = body.x + body.width / 2;
    constexpr double kButtonRadius = 27;
    cairo_arc(context, middle, body.y + body.height - outline.bottom / 2, kButtonRadius, 0,
              2 * std::numbers::pi);
    cairo_set_source_rgb(context, 0.14, 0.14, 0.15);
    cairo_fill_preserve(context);
    cairo_set_source_rgb(context, 0.45, 0.45, 0.48);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);

    // The earpiece and the front camera.
    const double earpieceY = body.y + outline.top / 2;
    addRoundedRectangle(context, {middle - 28, earpieceY - 3, 56, 6}, 3);
    cairo_set_source_rgb(context, 0.26, 0.26, 0.28);
    cairo_fill(context);
    cairo_arc(context, middle - 46, earpieceY, 5, 0, 2 * std::numbers::pi);
    cairo_fill(context);
}

}  // namespace

ScreenRenderer::ScreenRenderer(double pixelsPerPoint) : pixelsPerPoint_(pixelsPerPoint) {}

uikit::Point ScreenRenderer::pictureLocation(const device::ScreenGeometry& screen,
                                             uikit::Point point) const {
    const Outline outline = outlineOf(screen);
    return {(kMargin + outline.side + point.x) * pixelsPerPoint_,
            (kMargin + outline.top + point.y) * pixelsPerPoint_};
}

std::optional<RenderedScreen> ScreenRenderer::render(const ScreenPicture& picture) const {
    const device::ScreenGeometry& screen = picture.screen;
    const Outline outline = outlineOf(screen);
    const uikit::Rect body{kMargin, kMargin, screen.width + 2 * outline.side,
                           screen.height + outline.top + outline.bottom};
    const double width = std::ceil((body.width + 2 * kMargin) * pixelsPerPoint_);
    const double height = std::ceil((body.height + 2 * kMargin) * pixelsPerPoint_);
    if (!(screen.width > 0) || !(screen.height > 0) ||
        !(width >= 1 && width <= kLargestPictureSide) ||
        !(height >= 1 && height <= kLargestPictureSide)) {
        return std::nullopt;
    }

    const int pixelWidth = static_cast<int>(width);
    const int pixelHeight = static_cast<int>(height);
    // Rows of 32-bit pixels need no padding: the stride is the width.
    RenderedScreen::Pixels pixels;
    try {
        pixels.resize(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    CairoSurface canvas(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, pixelWidth,
        pixelHeight, pixelWidth * 4));
    CairoContext context(cairo_create(canvas.get()));
    cairo_t* const cr = context.get();
    cairo_scale(cr, pixelsPerPoint_, pixelsPerPoint_);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.96);
    cairo_paint(cr);
    paintBody(cr, body, outline);

    cairo_save(cr);
    cairo_translate(cr, body.x + outline.side, body.y + outline.top);
    addRoundedRectangle(cr, {0, 0, screen.width, screen.height}, outline.screenCornerRadius);
    cairo_clip(cr);
    if (picture.homeScreenRunning) {
        ViewTreePainter painter(cr, canvas.get(), pixelsPerPoint_);
        paintScreenContent(cr, painter, picture);
        // The overlay's windows lie above the system's home indicator bar.
        if (!screen.hasHomeButton)
            painter.paint(homeIndicator(screen, picture.locked));
        for (const ViewSnapshot& window : picture.windows)
            painter.paint(window);
    } else {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    if (screen.hasHomeButton)
        paintHomeButtonBezels(cr, body, outline);

    cairo_surface_flush(canvas.get());
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    context.reset();
    canvas.reset();
    return RenderedScreen(pixelWidth, pixelHeight, std::move(pixels));
}

std::optional<std::string> ScreenRenderer::renderScreen(const ScreenPicture& picture,
                                                        const std::filesystem::path& png) const {
    return write(render(picture), png);
}

std::optional<std::string> ScreenRenderer::write(const std::optional<RenderedScreen>& rendered,
                                                 const std::filesystem::path& png) {
    if (!rendered)
        return "it could not be drawn";
    if (const std::error_code error = rendered->writePng(png))
        return error.message();
    return std::nullopt;
}

}  // namespace sim

// clang 14, which builds the fuzzers, does not say whether it builds with
// AddressSanitizer; the suppression does no harm where nothing asks for it.
#if defined(__SANITIZE_ADDRESS__) || defined(__clang__)
#include <sanitizer/lsan_interface.h>

// fontconfig, which cairo's text goes through, loses a few hundred bytes once
// per process as it sets itself up; the leak checker is told to overlook them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
