/*
 * Draws a ScreenPicture as a PNG of the whole device: a light backdrop, then a dark body shaped by
 * whether the screen has a home button. Inside the body comes the screen, clipped to its rounded
 * corners: a background coloured by the front title, a title label, the picture's windows, and a
 * home indicator bar, with home button bezels drawn outside the screen instead when the screen has
 * a button. All drawing is in points, scaled once to pixels by pixelsPerPoint_.
 */
#include "sim/ScreenRenderer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "platform/uikit/Color.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "platform/uikit/Window.h"
#include "sim/CairoHandles.h"
#include "sim/CairoPaths.h"
#include "sim/ViewTreePainter.h"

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

// With a home button, the screen has square corners between 100-point bezels; otherwise the border
// is 14 points all round and the screen's corners round at 40.
Outline outlineOf(const device::ScreenGeometry& screen) {
    // A home button needs deep bezels above and below the screen; without one
    // the screen reaches almost to the body's rounded edge.
    if (screen.hasHomeButton)
        return {22, 100, 100, 56, 0};
    return {14, 14, 14, 54, 40};
}

// Each title gets one soft colour of its own, the same in every picture.
uikit::Color backgroundColorFor(std::string_view title) {
    static constexpr std::array<uikit::Color, 8> kSoftColors{{
        {0.80, 0.87, 0.96, 1},
        {0.84, 0.93, 0.86, 1},
        {0.98, 0.89, 0.80, 1},
        {0.91, 0.86, 0.96, 1},
        {0.98, 0.95, 0.80, 1},
        {0.83, 0.93, 0.95, 1},
        {0.96, 0.86, 0.88, 1},
        {0.90, 0.90, 0.86, 1},
    }};
    // FNV-1a, which unlike std::hash gives the same colour on every build.
    std::uint32_t hash = 2166136261u;
    // FNV-1a runs over the title's bytes, and the remainder by 8 picks the colour, so equal titles
    // always get the same colour.
    for (const char c : title) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return kSoftColors[hash % kSoftColors.size()];
}

void paintBackground(cairo_t* context, const device::ScreenGeometry& screen, uikit::Color color) {
    // A light fall from top to bottom, so the blurred discs have something to show.
    constexpr double kDarkerBelow = 0.92;
    // The gradient runs from y 0 to the screen's height, and its bottom stop takes 92 % of each
    // channel.
    CairoPattern fall(cairo_pattern_create_linear(0, 0, 0, screen.height));
    cairo_pattern_add_color_stop_rgb(fall.get(), 0, color.red, color.green, color.blue);
    cairo_pattern_add_color_stop_rgb(fall.get(), 1, color.red * kDarkerBelow,
                                     color.green * kDarkerBelow, color.blue * kDarkerBelow);
    cairo_set_source(context, fall.get());
    cairo_paint(context);
}

std::shared_ptr<uikit::Label> titleLabel(const device::ScreenGeometry& screen,
                                         const std::string& title) {
    auto label = std::make_shared<uikit::Label>();
    // A band 16 points in from each side, starting 44 points below the screen's top.
    label->setFrame({16, 44, screen.width - 32, 44});
    label->setText(title);
    label->setTextAlignment(uikit::TextAlignment::center);
    label->setTextColor({0.17, 0.17, 0.2, 0.9});
    label->setFont(uikit::Font::boldSystemFont(24));
    return label;
}

std::shared_ptr<uikit::View> homeIndicator(const device::ScreenGeometry& screen) {
    constexpr double kWidth = 134;
    constexpr double kHeight = 5;
    constexpr double kAboveBottom = 8;
    auto bar = std::make_shared<uikit::View>();
    // Centred, with its bottom 8 points above the screen's bottom: on a 375 by 812 screen the bar
    // starts at x 120.5, y 799.
    bar->setFrame(
        {(screen.width - kWidth) / 2, screen.height - kAboveBottom - kHeight, kWidth, kHeight});
    bar->setBackgroundColor(uikit::Color::black().withAlpha(0.7));
    // A radius of half the height rounds the ends into a pill.
    bar->layer().setCornerRadius(kHeight / 2);
    return bar;
}

void paintBody(cairo_t* context, uikit::Rect body, const Outline& outline) {
    addRoundedRectangle(context, body, outline.bodyCornerRadius);
    cairo_set_source_rgb(context, 0.11, 0.11, 0.12);
    // fill_preserve keeps the outline path, so the stroke that follows traces the same edge.
    cairo_fill_preserve(context);
    cairo_set_source_rgb(context, 0.38, 0.38, 0.4);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);
}

void paintHomeButtonBezels(cairo_t* context, uikit::Rect body, const Outline& outline) {
    const double middle = body.x + body.width / 2;
    constexpr double kButtonRadius = 27;
    // The button sits in the middle of the bottom bezel, 50 points above the body's bottom when
    // the bezel is 100 points deep.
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
    // The camera is a 5-point disc, 46 points left of centre and level with the earpiece.
    cairo_arc(context, middle - 46, earpieceY, 5, 0, 2 * std::numbers::pi);
    cairo_fill(context);
}

}  // namespace

ScreenRenderer::ScreenRenderer(double pixelsPerPoint) : pixelsPerPoint_(pixelsPerPoint) {}

uikit::Point ScreenRenderer::pictureLocation(const device::ScreenGeometry& screen,
                                             uikit::Point point) const {
    const Outline outline = outlineOf(screen);
    // The screen's top-left lies kMargin plus the bezel in from the picture's corner: with no home
    // button and 2 pixels per point, point (10, 10) maps to (88, 88).
    return {(kMargin + outline.side + point.x) * pixelsPerPoint_,
            (kMargin + outline.top + point.y) * pixelsPerPoint_};
}

bool ScreenRenderer::renderScreen(const ScreenPicture& picture,
                                  const std::filesystem::path& png) const {
    const device::ScreenGeometry& screen = picture.screen;
    const Outline outline = outlineOf(screen);
    const uikit::Rect body{kMargin, kMargin, screen.width + 2 * outline.side,
                           screen.height + outline.top + outline.bottom};
    // For a 375 by 812 screen with no home button at 2 pixels per point, the body is 403 by 840
    // points and the picture is ceil(443 * 2) = 886 by ceil(880 * 2) = 1760 pixels.
    const double width = std::ceil((body.width + 2 * kMargin) * pixelsPerPoint_);
    const double height = std::ceil((body.height + 2 * kMargin) * pixelsPerPoint_);
    // The tests are written as negations so that a NaN size fails too, and no surface is made with
    // a side beyond cairo's limit.
    if (!(screen.width > 0) || !(screen.height > 0) ||
        !(width >= 1 && width <= kLargestPictureSide) ||
        !(height >= 1 && height <= kLargestPictureSide)) {
        return false;
    }

    CairoSurface canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                   static_cast<int>(height)));
    CairoContext context(cairo_create(canvas.get()));
    cairo_t* const cr = context.get();
    // After this scale, every coordinate below is in points.
    cairo_scale(cr, pixelsPerPoint_, pixelsPerPoint_);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.96);
    cairo_paint(cr);
    paintBody(cr, body, outline);

    cairo_save(cr);
    // Moves the origin to the screen's top-left and clips to its rounded rectangle, so views draw
    // in screen coordinates and nothing spills onto the bezel.
    cairo_translate(cr, body.x + outline.side, body.y + outline.top);
    addRoundedRectangle(cr, {0, 0, screen.width, screen.height}, outline.screenCornerRadius);
    cairo_clip(cr);
    paintBackground(cr, screen, backgroundColorFor(picture.frontTitle));
    ViewTreePainter painter(cr, canvas.get(), pixelsPerPoint_);
    painter.paint(*titleLabel(screen, picture.frontTitle));
    // Windows paint in picture order over the title label; null entries are skipped.
    for (const std::shared_ptr<uikit::Window>& window : picture.windows) {
        if (window)
            painter.paint(*window);
    }
    if (!screen.hasHomeButton)
        painter.paint(*homeIndicator(screen));
    // The state is restored before the bezels, which lie outside the screen's clip and use body
    // coordinates.
    cairo_restore(cr);
    if (screen.hasHomeButton)
        paintHomeButtonBezels(cr, body, outline);

    // Flushes cairo's pending drawing into the surface before the surface is read for the PNG.
    cairo_surface_flush(canvas.get());
    // A drawing error left in the context fails the render before any file is written.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_write_to_png(canvas.get(), png.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace sim

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// fontconfig, which cairo's text goes through, loses a few hundred bytes once
// per process as it sets itself up; the leak checker is told to overlook them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
