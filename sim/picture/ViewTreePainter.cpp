/*
 * Draws a ViewSnapshot tree with cairo, each view at its centre, scale and bounds, with alpha
 * multiplied down from parent to child. `paint` sets up a view's transformation and calls
 * `paintLayerContent`, which draws the background, clips when the layer masks to bounds, then
 * draws blur, image, label and subviews (each by calling `paint` again). A view with a shadow is
 * first drawn into a cairo group; `paintShadow` blurs that group beneath it before the group
 * itself is painted. Visual-effect views blur the canvas pixels already drawn, so what was painted
 * before them is what they smear. Input that would put cairo into an error state (non-finite
 * numbers, zero scales, malformed text) is skipped.
 */
#include "sim/picture/ViewTreePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/uikit/BlurEffect.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Image.h"
#include "sim/picture/CairoHandles.h"
#include "sim/picture/CairoPaths.h"

namespace sim {

namespace {

// How far a visual-effect view smears what lies behind it, in points.
constexpr double kBackdropBlurRadius = 12;

// The colours a blur style lays over the blurred backdrop: `tint` fills the bounds and `edge` is
// stroked one unit wide around them.
struct EffectLook {
    uikit::Color tint;
    uikit::Color edge;
};

// `regular` and `prominent` break out to the half-white default at the end. Only `dark` pairs its
// grey tint with a light edge; every other style gets the faint black edge.
EffectLook lookOf(uikit::BlurEffectStyle style) {
    const uikit::Color darkEdge = uikit::Color::black().withAlpha(0.12);
    switch (style) {
        case uikit::BlurEffectStyle::extraLight:
            return {uikit::Color::white().withAlpha(0.75), darkEdge};
        case uikit::BlurEffectStyle::light:
            return {uikit::Color::white().withAlpha(0.6), darkEdge};
        case uikit::BlurEffectStyle::dark:
            return {uikit::Color::gray(0.11, 0.7), uikit::Color::white().withAlpha(0.15)};
        case uikit::BlurEffectStyle::regular:
        case uikit::BlurEffectStyle::prominent:
            break;
    }
    return {uikit::Color::white().withAlpha(0.5), darkEdge};
}

// The colour's own alpha is multiplied by the inherited one, so a colour at 0.5 in a view tree at
// alpha 0.5 is drawn at 0.25.
void setSource(cairo_t* context, uikit::Color color, double alpha) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha * alpha);
}

bool isFinite(uikit::Rect rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height);
}

// Applies `transform` after the context's own, unless the two together would
// collapse the drawing to nothing (a zero or overflowing scale), which cairo
// treats as an error that ends all further drawing.
bool applyTransform(cairo_t* context, const cairo_matrix_t& transform) {
    // `cairo_matrix_multiply` applies its second argument first, so `transform` works in the
    // view's space before the context's own mapping.
    cairo_matrix_t combined;
    cairo_get_matrix(context, &combined);
    cairo_matrix_multiply(&combined, &transform, &combined);
    // The inverse is computed on a copy only to test the matrix. A zero scale on either axis makes
    // it singular, and `cairo_matrix_invert` then fails.
    cairo_matrix_t inverse = combined;
    if (!std::isfinite(combined.x0) || !std::isfinite(combined.y0) ||
        cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    cairo_set_matrix(context, &combined);
    return true;
}

// A blurred look at `box` (device pixels) of `source`: shrunk by `factor`
// with an averaging filter, averaged again with its eight neighbours, and
// drawn back enlarged with a smooth filter. The pattern maps device pixels, so
// it is used with an identity transformation.
CairoPattern blurredPattern(cairo_surface_t* source, uikit::Rect box, double factor) {
    // Two shrunk pixels of margin on each side let the edges fade.
    constexpr int kMargin = 2;
    // Example: a box 100 pixels wide with factor 6 gives ceil(16.67) = 17 pixels, plus 2 × 2
    // margin, so 21.
    const int width = static_cast<int>(std::ceil(box.width / factor)) + 2 * kMargin;
    const int height = static_cast<int>(std::ceil(box.height / factor)) + 2 * kMargin;
    cairo_matrix_t toShrunk;
    // A device point p maps to (p + 2·factor − box.x) / factor. The box's left edge lands on
    // shrunk pixel 2, and the margin's two pixels hold what lies just outside it.
    cairo_matrix_init_scale(&toShrunk, 1 / factor, 1 / factor);
    cairo_matrix_translate(&toShrunk, kMargin * factor - box.x, kMargin * factor - box.y);

    CairoSurface shrunk(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        CairoContext context(cairo_create(shrunk.get()));
        cairo_set_matrix(context.get(), &toShrunk);
        cairo_set_source_surface(context.get(), source, 0, 0);
        // `CAIRO_FILTER_GOOD` averages the many source pixels behind each shrunk pixel, instead of
        // picking one.
        cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_GOOD);
        cairo_paint(context.get());
    }
    // Enlarging alone leaves the shrunk pixels' edges in view.
    CairoSurface smoothed(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        CairoContext context(cairo_create(smoothed.get()));
        // With `ADD`, nine copies offset by one pixel, each at 1/9, sum to a 3×3 box average. Edge
        // pixels average with the transparent margin beyond and so fade out.
        cairo_set_operator(context.get(), CAIRO_OPERATOR_ADD);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                cairo_set_source_surface(context.get(), shrunk.get(), dx, dy);
                cairo_paint_with_alpha(context.get(), 1.0 / 9);
            }
        }
    }
    CairoPattern pattern(cairo_pattern_create_for_surface(smoothed.get()));
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    // The pattern matrix maps user space to pattern space. Under an identity context each device
    // pixel finds its shrunk pixel again, and bilinear filtering smooths the enlargement.
    cairo_pattern_set_matrix(pattern.get(), &toShrunk);
    return pattern;
}

// The shrink factor for a blur that reaches `radius` device pixels.
double shrinkFactorFor(double radius) {
    // Example: a reach of 24 pixels (12 points at 2 pixels per point) shrinks by 12, so the 3×3
    // average spans about 36 device pixels. Radii under 2 do not shrink at all.
    return std::max(1.0, radius / 2);
}

// Our images keep straight alpha; cairo's ARGB32 is premultiplied and native
// endian. Nothing for an image whose pixel buffer does not match its size.
CairoSurface surfaceOf(const uikit::Image& image) {
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    const uikit::Image::Pixels& pixels = image.pixels();
    // The buffer is read as four bytes per pixel (red, green, blue, alpha), row after row.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Creating the surface can fail, for example for a size cairo cannot allocate. The status is
    // checked before its data is touched.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // cairo requires a flush before its pixel data is written directly, and
    // `cairo_surface_mark_dirty` once the writing is done.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const auto premultiply = [](std::uint32_t component, std::uint32_t alpha) {
        // Rounds to nearest. Example: component 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        return (component * alpha + 127) / 255;
    };
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by cairo's stride, which may be wider than width × 4.
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* rgba =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4];
            const std::uint32_t alpha = rgba[3];
            // ARGB32 is one native-endian 32-bit word per pixel with alpha in the top byte.
            // Building the word with shifts gives the right layout on either byte order.
            row[x] = alpha << 24 | premultiply(rgba[0], alpha) << 16 |
                     premultiply(rgba[1], alpha) << 8 | premultiply(rgba[2], alpha);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Where the image lands in the view's bounds for the view's content mode.
uikit::Rect imageFrame(uikit::ContentMode mode, uikit::Rect bounds, uikit::Size image) {
    const uikit::Point middle = bounds.center();
    const auto centred = [&](uikit::Size size) {
        return uikit::Rect{middle.x - size.width / 2, middle.y - size.height / 2, size.width,
                           size.height};
    };
    switch (mode) {
        case uikit::ContentMode::scaleAspectFit:
        case uikit::ContentMode::scaleAspectFill: {
            // Example: bounds 200×100 and image 50×50 give across 4 and down 2. Fit scales by 2,
            // to 100×100 centred. Fill scales by 4, to 200×200 centred, spilling past top and
            // bottom unless the layer masks to bounds.
            const double across = bounds.width / image.width;
            const double down = bounds.height / image.height;
            const double factor = mode == uikit::ContentMode::scaleAspectFit
                                      ? std::min(across, down)
                                      : std::max(across, down);
            return centred({image.width * factor, image.height * factor});
        }
        case uikit::ContentMode::center:
            return centred(image);
        case uikit::ContentMode::scaleToFill:
        case uikit::ContentMode::redraw:
            break;
    }
    // Any mode not handled above stretches the image over the whole bounds.
    return bounds;
}

// cairo refuses text that is not well-formed UTF-8 by putting the whole
// context in an error state, so such text is left undrawn instead.
bool isWellFormedUtf8(std::string_view text) {
    // Refuses truncated sequences, stray continuation bytes, leads of 0xF8 and above, overlong
    // forms, surrogates and code points past U+10FFFF. Example: 0xC0 0x80 decodes to 0, below the
    // two-byte minimum of 0x80, so it is refused.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const std::uint32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

// Keeps the three values as given. The painter has no destructor of its own, so neither the
// context nor the canvas is released by it.
ViewTreePainter::ViewTreePainter(cairo_t* context, cairo_surface_t* canvas, double pixelsPerPoint)
    : context_(context), canvas_(canvas), pixelsPerPoint_(pixelsPerPoint) {}

void ViewTreePainter::paint(const ViewSnapshot& view, double inheritedAlpha) {
    const double alpha = inheritedAlpha * std::clamp(view.alpha, 0.0, 1.0);
    // Written as `!(alpha > 0)` so that a NaN alpha, like zero, skips the view together with its
    // whole subtree.
    if (!(alpha > 0))
        return;
    const uikit::Point centre = view.center;
    const uikit::Rect bounds = view.bounds;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !isFinite(bounds))
        return;

    // Saved and restored around each view, so its transformation and any clip from masking to
    // bounds do not reach its siblings.
    cairo_save(context_);
    // The bounds' middle sits on the centre, scaled about it.
    cairo_matrix_t transform;
    // A point p maps to centre + scale × (p − middle of bounds). Example: bounds (0, 0, 100, 40),
    // centre (60, 30) and scale 2 map the middle (50, 20) to (60, 30) and the corner (0, 0) to
    // (−40, −10).
    cairo_matrix_init_translate(&transform, centre.x, centre.y);
    cairo_matrix_scale(&transform, view.scale.x, view.scale.y);
    cairo_matrix_translate(&transform, -bounds.x - bounds.width / 2, -bounds.y - bounds.height / 2);
    // A transformation that would collapse the view (for example a zero scale) leaves it and its
    // subviews undrawn, while save and restore stay paired.
    if (applyTransform(context_, transform)) {
        if (view.layer.shadowOpacity() > 0) {
            // The content is drawn into a group first, so the shadow can be blurred from its shape
            // and painted beneath it before the content goes on top.
            cairo_push_group(context_);
            paintLayerContent(view, alpha);
            CairoPattern group(cairo_pop_group(context_));
            paintShadow(view, group.get());
            cairo_set_source(context_, group.get());
            cairo_paint(context_);
        } else {
            paintLayerContent(view, alpha);
        }
    }
    cairo_restore(context_);
}

// The background is drawn before the clip; it is already confined to its own rounded path. The
// clip then holds blur, image, label and subviews inside the rounded bounds until `paint` restores
// the context.
void ViewTreePainter::paintLayerContent(const ViewSnapshot& view, double alpha) {
    paintBackground(view, alpha);
    if (view.layer.masksToBounds()) {
        addBoundsPath(view, view.layer.cornerRadius());
        cairo_clip(context_);
    }
    if (view.blur)
        paintVisualEffect(view, *view.blur, alpha);
    if (view.image)
        paintImage(view, alpha);
    if (view.text)
        paintLabel(view, *view.text, alpha);
    for (const ViewSnapshot& subview : view.subviews)
        paint(subview, alpha);
}

void ViewTreePainter::paintBackground(const ViewSnapshot& view, double alpha) {
    if (!view.backgroundColor)
        return;
    // The background follows the corner radius even when the layer does not mask to bounds.
    addBoundsPath(view, view.layer.cornerRadius());
    setSource(context_, *view.backgroundColor, alpha);
    cairo_fill(context_);
}

void ViewTreePainter::paintVisualEffect(const ViewSnapshot& view,
                                        uikit::BlurEffectStyle style,
                                        double alpha) {
    const uikit::Rect bounds = view.bounds;
    // What lies just outside the view blurs into it too.
    const double reach = kBackdropBlurRadius * pixelsPerPoint_;
    const uikit::Rect box = deviceBox(bounds, reach);
    // An empty box means the view lies wholly off the canvas.
    if (box.width <= 0 || box.height <= 0)
        return;
    cairo_save(context_);
    cairo_rectangle(context_, bounds.x, bounds.y, bounds.width, bounds.height);
    cairo_clip(context_);

    // Drawing still pending on the canvas is flushed so that the blur reads every pixel painted so
    // far.
    cairo_surface_flush(canvas_);
    const CairoPattern backdrop = blurredPattern(canvas_, box, shrinkFactorFor(reach));
    cairo_save(context_);
    // The blurred pattern addresses device pixels, so it is painted under an identity matrix; the
    // clip set above still applies.
    cairo_identity_matrix(context_);
    cairo_set_source(context_, backdrop.get());
    cairo_paint_with_alpha(context_, alpha);
    cairo_restore(context_);

    const EffectLook look = lookOf(style);
    setSource(context_, look.tint, alpha);
    cairo_paint(context_);
    // The edge stroke is centred on the bounds path, so the clip keeps only its inner half. It
    // follows the corners only when the layer masks to bounds.
    addBoundsPath(view, view.layer.masksToBounds() ? view.layer.cornerRadius() : 0);
    setSource(context_, look.edge, alpha);
    cairo_set_line_width(context_, 1);
    cairo_stroke(context_);
    cairo_restore(context_);
}

void ViewTreePainter::paintImage(const ViewSnapshot& view, double alpha) {
    const uikit::Image& image = *view.image;
    // A zero, negative or NaN scale leaves the image undrawn.
    if (!(image.scale() > 0))
        return;
    const CairoSurface pixels = surfaceOf(image);
    if (!pixels)
        return;
    const uikit::Rect frame = imageFrame(view.contentMode, view.bounds, image.size());
    cairo_save(context_);
    cairo_matrix_t placement;
    cairo_matrix_init_translate(&placement, frame.x, frame.y);
    // Image pixels are mapped onto the frame. Example: a 100-point frame and a 50-pixel image give
    // a scale of 2. A zero frame size fails in `applyTransform` and draws nothing.
    cairo_matrix_scale(&placement, frame.width / image.pixelWidth(),
                       frame.height / image.pixelHeight());
    if (isFinite(frame) && applyTransform(context_, placement)) {
        CairoPattern pattern(cairo_pattern_create_for_surface(pixels.get()));
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
        // A template image is used only for its alpha: the view's tint colour is painted through
        // it as a mask.
        if (image.renderingMode() == uikit::ImageRenderingMode::alwaysTemplate) {
            setSource(context_, view.tintColor, alpha);
            cairo_mask(context_, pattern.get());
        } else {
            cairo_set_source(context_, pattern.get());
            cairo_paint_with_alpha(context_, alpha);
        }
    }
    cairo_restore(context_);
}

void ViewTreePainter::paintLabel(const ViewSnapshot& view,
                                 const ViewSnapshot::Text& label,
                                 double alpha) {
    const std::string& text = label.text;
    const uikit::Font font = label.font;
    // Empty text, a zero, negative, NaN or infinite size, or malformed UTF-8 all leave the label
    // undrawn.
    if (text.empty() || !(font.size > 0) || !std::isfinite(font.size) || !isWellFormedUtf8(text)) {
        return;
    }
    cairo_select_font_face(context_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context_, font.size);
    cairo_font_extents_t line;
    cairo_font_extents(context_, &line);
    cairo_text_extents_t extents;
    cairo_text_extents(context_, text.c_str(), &extents);

    const uikit::Rect bounds = view.bounds;
    double x = bounds.x;
    // Alignment uses the text's advance width. Any other alignment, `natural` included, starts at
    // the bounds' left edge; nothing wraps or truncates.
    if (label.alignment == uikit::TextAlignment::center)
        x += (bounds.width - extents.x_advance) / 2;
    else if (label.alignment == uikit::TextAlignment::right)
        x += bounds.width - extents.x_advance;
    // One line, centred from top to bottom as the platform's label sets it.
    const double baseline =
        bounds.y + (bounds.height - line.ascent - line.descent) / 2 + line.ascent;
    // Baseline example: height 40, ascent 12 and descent 4 give y + (40 − 16) / 2 + 12 = y + 24.
    cairo_move_to(context_, x, baseline);
    setSource(context_, label.color, alpha);
    cairo_show_text(context_, text.c_str());
    // Drops the current point that `cairo_show_text` leaves after the text, so the next path does
    // not start from it.
    cairo_new_path(context_);
}

void ViewTreePainter::paintShadow(const ViewSnapshot& view, cairo_pattern_t* group) {
    cairo_surface_t* content = nullptr;
    // The group is expected to be a surface pattern; any other kind gets no shadow.
    if (cairo_pattern_get_surface(group, &content) != CAIRO_STATUS_SUCCESS)
        return;
    const uikit::Layer& layer = view.layer;
    double radiusX = std::max(layer.shadowRadius(), 0.0);
    double radiusY = 0;
    // The radius is turned into device pixels through the view's whole transformation; `hypot`
    // keeps it correct when the axes are mixed. Example: radius 3 at view scale 2 and 2 pixels per
    // point gives 12 pixels. A negative radius counts as 0.
    cairo_user_to_device_distance(context_, &radiusX, &radiusY);
    const double radius = std::hypot(radiusX, radiusY);
    double offsetX = layer.shadowOffset().width;
    double offsetY = layer.shadowOffset().height;
    cairo_user_to_device_distance(context_, &offsetX, &offsetY);
    if (!std::isfinite(radius) || !std::isfinite(offsetX) || !std::isfinite(offsetY))
        return;

    // The box is grown by twice the radius so that the blur has room to fade beyond the content.
    const uikit::Rect box = deviceBox(view.bounds, 2 * radius);
    if (box.width <= 0 || box.height <= 0)
        return;
    cairo_surface_flush(content);
    const CairoPattern shadow = blurredPattern(content, box, shrinkFactorFor(radius));
    cairo_save(context_);
    cairo_identity_matrix(context_);
    // The offset, already in device pixels, moves the identity-mapped shadow pattern.
    cairo_translate(context_, offsetX, offsetY);
    // Only the clamped shadow opacity is applied here. The content's own alpha is already in the
    // group that forms the mask.
    setSource(context_, layer.shadowColor(), std::clamp(layer.shadowOpacity(), 0.0, 1.0));
    cairo_mask(context_, shadow.get());
    cairo_restore(context_);
}

uikit::Rect ViewTreePainter::deviceBox(uikit::Rect rect, double margin) const {
    // Only the part on the canvas matters, which also bounds what a huge view
    // costs.
    const double canvasWidth = cairo_image_surface_get_width(canvas_);
    const double canvasHeight = cairo_image_surface_get_height(canvas_);
    constexpr double kFar = std::numeric_limits<double>::infinity();
    double left = kFar;
    double top = kFar;
    double right = -kFar;
    double bottom = -kFar;
    // All four corners are mapped because a negative scale can swap the edges; min and max then
    // give the upright box.
    for (double x : {rect.x, rect.x + rect.width}) {
        for (double y : {rect.y, rect.y + rect.height}) {
            double deviceX = x;
            double deviceY = y;
            cairo_user_to_device(context_, &deviceX, &deviceY);
            left = std::min(left, deviceX);
            right = std::max(right, deviceX);
            top = std::min(top, deviceY);
            bottom = std::max(bottom, deviceY);
        }
    }
    // Example: corners mapped to x −30…70 with margin 10 give left max(−40, 0) = 0 and right 80. A
    // box wholly off the canvas ends up with zero width or height, which callers take as nothing
    // to draw.
    left = std::max(left - margin, 0.0);
    top = std::max(top - margin, 0.0);
    right = std::min(right + margin, canvasWidth);
    bottom = std::min(bottom + margin, canvasHeight);
    return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

void ViewTreePainter::addBoundsPath(const ViewSnapshot& view, double cornerRadius) {
    addRoundedRectangle(context_, view.bounds, cornerRadius);
}

}  // namespace sim
