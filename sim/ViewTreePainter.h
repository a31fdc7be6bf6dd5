#pragma once

#include <cairo.h>

#include "platform/uikit/Geometry.h"

namespace uikit {
class ImageView;
class Label;
class View;
class VisualEffectView;
}  // namespace uikit

namespace sim {

// Draws view trees as they are at this instant with cairo: each view at its
// centre, bounds and scale, alphas multiplied down the tree, hidden views and
// their subviews left out.
class ViewTreePainter {
  public:
    // `context` draws into `canvas`, whose content so far is what visual-effect
    // views blur; its transformation maps the root views' superview
    // coordinates. `pixelsPerPoint` sets the blur's reach.
    ViewTreePainter(cairo_t* context, cairo_surface_t* canvas, double pixelsPerPoint);

    void paint(const uikit::View& view, double inheritedAlpha = 1);

  private:
    void paintLayerContent(const uikit::View& view, double alpha);
    void paintBackground(const uikit::View& view, double alpha);
    void paintVisualEffect(const uikit::VisualEffectView& view, double alpha);
    void paintImage(const uikit::ImageView& view, double alpha);
    void paintLabel(const uikit::Label& label, double alpha);
    // The layer's shadow under the content already drawn into `group`.
    void paintShadow(const uikit::View& view, cairo_pattern_t* group);
    // The upright box around `rect` in device pixels, grown by `margin`
    // pixels and cut to the canvas.
    uikit::Rect deviceBox(uikit::Rect rect, double margin = 0) const;
    void addBoundsPath(const uikit::View& view, double cornerRadius);

    cairo_t* context_;
    cairo_surface_t* canvas_;
    double pixelsPerPoint_;
};

}  // namespace sim
