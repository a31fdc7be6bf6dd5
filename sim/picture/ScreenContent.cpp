#include "sim/picture/ScreenContent.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "platform/uikit/Color.h"
#include "sim/picture/CairoHandles.h"
#include "sim/picture/CairoPaths.h"

namespace sim {

namespace {

// Where a screen's title sits, below the status bar.
constexpr double kTitleTop = 44;
constexpr double kTitleHeight = 44;
// A presented screen is a card over the screen under it, which stays in view
// above it down to below its title, so that every title can be read.
constexpr double kCardTitleTop = 12;
constexpr double kFirstCardTop = kTitleTop + kTitleHeight + 8;
constexpr double kCardStep = kCardTitleTop + kTitleHeight;
constexpr double kCardCornerRadius = 12;

// Each name gets one soft colour of its own, the same in every picture.
uikit::Color backgroundColorFor(std::string_view name) {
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
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return kSoftColors[hash % kSoftColors.size()];
}

// A light fall from `top` to `bottom`, so the blurred discs have something
// to show.
void paintFall(cairo_t* context, uikit::Color top, uikit::Color bottom, double height) {
    CairoPattern fall(cairo_pattern_create_linear(0, 0, 0, height));
    cairo_pattern_add_color_stop_rgb(fall.get(), 0, top.red, top.green, top.blue);
    cairo_pattern_add_color_stop_rgb(fall.get(), 1, bottom.red, bottom.green, bottom.blue);
    cairo_set_source(context, fall.get());
    cairo_paint(context);
}

// One line of text centred in `frame`.
ViewSnapshot centredLine(uikit::Rect frame,
                         std::string text,
                         uikit::Font font,
                         uikit::Color color) {
    ViewSnapshot line;
    line.center = frame.center();
    line.bounds = {0, 0, frame.width, frame.height};
    line.text = ViewSnapshot::Text{std::move(text), font, uikit::TextAlignment::center, color};
    return line;
}

ViewSnapshot titleLine(const device::ScreenGeometry& screen, double top, std::string title) {
    return centredLine({16, top, screen.width - 32, kTitleHeight}, std::move(title),
                       uikit::Font::boldSystemFont(24), {0.17, 0.17, 0.2, 0.9});
}

void paintPresentedCard(cairo_t* context,
                        ViewTreePainter& painter,
                        const device::ScreenGeometry& screen,
                        double top,
                        const std::string& title) {
    // What the card covers dims behind it.
    cairo_set_source_rgba(context, 0, 0, 0, 0.3);
    cairo_paint(context);
    addRoundedRectangle(context, {0, top, screen.width, screen.height - top + kCardCornerRadius},
                        kCardCornerRadius);
    cairo_set_source_rgb(context, 0.97, 0.97, 0.98);
    cairo_fill(context);
    painter.paint(titleLine(screen, top + kCardTitleTop, title));
}

void paintAppScreen(cairo_t* context, ViewTreePainter& painter, const ScreenPicture& picture) {
    constexpr double kDarkerBelow = 0.92;
    const uikit::Color color = backgroundColorFor(picture.frontName);
    paintFall(context, color,
              {color.red * kDarkerBelow, color.green * kDarkerBelow, color.blue * kDarkerBelow, 1},
              picture.screen.height);
    const std::vector<std::string>& titles = picture.screenTitles;
    painter.paint(
        titleLine(picture.screen, kTitleTop, titles.empty() ? picture.frontName : titles.front()));
    for (std::size_t index = 1; index < titles.size(); ++index) {
        paintPresentedCard(context, painter, picture.screen,
                           kFirstCardTop + kCardStep * static_cast<double>(index - 1),
                           titles[index]);
    }
}

// A closed padlock, `size` points tall, its body's top middle at `top`.
void paintPadlock(cairo_t* context, uikit::Point top, double size) {
    const double width = size * 0.8;
    const double shackleRadius = width * 0.3;
    cairo_new_sub_path(context);
    cairo_arc(context, top.x, top.y, shackleRadius, std::numbers::pi, 2 * std::numbers::pi);
    cairo_set_source_rgba(context, 1, 1, 1, 0.9);
    cairo_set_line_width(context, size * 0.12);
    cairo_stroke(context);
    addRoundedRectangle(context, {top.x - width / 2, top.y, width, size * 0.6}, size * 0.1);
    cairo_fill(context);
}

// Hours and minutes, in universal time, of a wall-clock time.
std::string timeOfDay(double secondsSinceEpoch) {
    constexpr double kDay = 24.0 * 60 * 60;
    double seconds = std::fmod(secondsSinceEpoch, kDay);
    if (!(seconds >= 0))
        seconds = std::isfinite(seconds) ? seconds + kDay : 0;
    const int minutes = static_cast<int>(seconds / 60) % (24 * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    return text;
}

void paintLockScreen(cairo_t* context, ViewTreePainter& painter, const ScreenPicture& picture) {
    const device::ScreenGeometry& screen = picture.screen;
    paintFall(context, {0.10, 0.12, 0.22, 1}, {0.02, 0.02, 0.05, 1}, screen.height);
    paintPadlock(context, {screen.width / 2, 64}, 30);
    const uikit::Color white = uikit::Color::white();
    painter.paint(centredLine({0, 100, screen.width, 90}, timeOfDay(picture.wallClock),
                              uikit::Font::systemFont(76), white));
    painter.paint(centredLine({0, 190, screen.width, 28}, "Locked", uikit::Font::systemFont(20),
                              white.withAlpha(0.8)));
}

}  // namespace

void paintScreenContent(cairo_t* context, ViewTreePainter& painter, const ScreenPicture& picture) {
    if (picture.locked)
        paintLockScreen(context, painter, picture);
    else
        paintAppScreen(context, painter, picture);
}

}  // namespace sim
