#pragma once

#include <cairo.h>

#include "platform/uikit/Geometry.h"

#include "sim/picture/ViewSnapshot.h"

namespace sim {

// Draws snapshots of view trees with cairo: each view at its centre, bounds
// and scale, alphas multiplied down the tree.
class ViewTreePainter {
  public:
    // `context` draws into `canvas`, whose content so far is what visual-effect
    // views blur; its transformation maps the root views' superview
    // coordinates. `pixelsPerPoint` sets the blur's reach.
    ViewTreePainter(cairo_t* context, cairo_surface_t* canvas, double pixelsPerPoint);

    void paint(const ViewSnapshot& view, double inheritedAlpha = 1);

  private:
    void paintLayerContent(const ViewSnapshot& view, double alpha);
    void paintBackground(const ViewSnapshot& view, double alpha);
    void paintVisualEffect(const ViewSnapshot& view, uikit::BlurEffectStyle style, double alpha);
    void paintImage(const ViewSnapshot& view, double alpha);
    void paintLabel(const ViewSnapshot& view, const ViewSnapshot::Text& text, double alpha);
    // The layer's shadow under the content already drawn into `group`.
    void paintShadow(const ViewSnapshot& view, cairo_pattern_t* group);
    // The upright box around `rect` in device pixels, grown by `margin`
    // pixels and cut to the canvas.
    uikit::Rect deviceBox(uikit::Rect rect, double margin = 0) const;
    void addBoundsPath(const ViewSnapshot& view, double cornerRadius);

    cairo_t* context_;
    cairo_surface_t* canvas_;
    double pixelsPerPoint_;
};

}  // namespace sim
