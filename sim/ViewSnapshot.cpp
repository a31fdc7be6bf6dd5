/*
 * Copies a view tree's drawable state into plain snapshot values, recursively. Hidden views and
 * null subviews are left out. `of` takes every value as it is now. `atRest` instead takes centre
 * and scale from the spring engine's resting values where a spring moves them.
 */
#include "sim/ViewSnapshot.h"

#include "platform/spring/SpringEngine.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/VisualEffectView.h"

namespace sim {

namespace {

// `springs`, when given, has the views it moves taken at their targets.
std::optional<ViewSnapshot> snapshotOf(const uikit::View& view,
                                       const spring::SpringEngine* springs) {
    // Returning nothing here drops the hidden view's whole subtree, since its parent then skips
    // it.
    if (view.isHidden())
        return std::nullopt;
    ViewSnapshot snapshot;
    snapshot.center = view.center();
    snapshot.bounds = view.bounds();
    snapshot.scale = view.scale();
    // Only centre and scale come from the springs; alpha, bounds and colours stay as they are now.
    if (springs) {
        if (const auto centre = springs->restingValue(view, spring::Property::center))
            snapshot.center = {centre->x, centre->y};
        if (const auto scale = springs->restingValue(view, spring::Property::scale))
            snapshot.scale = {scale->x, scale->y};
    }
    snapshot.alpha = view.alpha();
    snapshot.backgroundColor = view.backgroundColor();
    snapshot.layer = view.layer();
    snapshot.contentMode = view.contentMode();
    // The first matching cast wins, so each view gets at most one kind of content. An effect view
    // without an effect gets no blur.
    if (const auto* effectView = dynamic_cast<const uikit::VisualEffectView*>(&view)) {
        if (const auto effect = effectView->effect())
            snapshot.blur = effect->style();
    } else if (const auto* imageView = dynamic_cast<const uikit::ImageView*>(&view)) {
        snapshot.image = imageView->image();
        snapshot.tintColor = view.tintColor();
    } else if (const auto* label = dynamic_cast<const uikit::Label*>(&view)) {
        snapshot.text = ViewSnapshot::Text{label->text(), label->font(), label->textAlignment(),
                                           label->textColor()};
    }
    // An upper bound: hidden and null subviews are skipped below.
    snapshot.subviews.reserve(view.subviews().size());
    for (const std::shared_ptr<uikit::View>& subview : view.subviews()) {
        if (!subview)
            continue;
        // `springs` is passed down, so an at-rest snapshot is at rest throughout the tree.
        if (std::optional<ViewSnapshot> shot = snapshotOf(*subview, springs))
            snapshot.subviews.push_back(std::move(*shot));
    }
    return snapshot;
}

}  // namespace

std::optional<ViewSnapshot> ViewSnapshot::of(const uikit::View& view) {
    return snapshotOf(view, nullptr);
}

std::optional<ViewSnapshot> ViewSnapshot::atRest(const uikit::View& view,
                                                 const spring::SpringEngine& springs) {
    return snapshotOf(view, &springs);
}

}  // namespace sim
