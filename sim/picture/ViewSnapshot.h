#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/BlurEffect.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Layer.h"
#include "platform/uikit/View.h"

namespace spring {
class SpringEngine;
}
namespace uikit {
class Image;
}

namespace sim {

// What a view tree looks like at one instant, copied into values, so that it
// can be drawn later while the views themselves move on. Hidden views and
// their subviews are left out.
struct ViewSnapshot {
    struct Text {
        std::string text;
        uikit::Font font;
        uikit::TextAlignment alignment = uikit::TextAlignment::natural;
        uikit::Color color;
    };

    // Nothing for a hidden view.
    static std::optional<ViewSnapshot> of(const uikit::View& view);
    // The same, with each scale and centre that a spring of `springs` moves
    // at the spring's target: the tree as it comes to rest. A view that its
    // springs shrink to nothing or move out of its superview is leaving the
    // screen; one of `keptInSight` is drawn as it stood before it began to.
    static std::optional<ViewSnapshot> atRest(const uikit::View& view,
                                              const spring::SpringEngine& springs,
                                              const std::vector<const uikit::View*>& keptInSight);

    uikit::Point center;
    uikit::Rect bounds;
    uikit::Scale scale;
    double alpha = 1;
    std::optional<uikit::Color> backgroundColor;
    uikit::Layer layer;
    // A visual-effect view's blur.
    std::optional<uikit::BlurEffectStyle> blur;
    // An image view's image, drawn by its content mode (and in its tint
    // colour when it is a template).
    std::shared_ptr<const uikit::Image> image;
    uikit::ContentMode contentMode = uikit::ContentMode::scaleToFill;
    uikit::Color tintColor;
    // A label's line.
    std::optional<Text> text;
    std::vector<ViewSnapshot> subviews;
};

}  // namespace sim
