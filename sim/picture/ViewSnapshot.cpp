#include "sim/picture/ViewSnapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/spring/SpringEngine.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/VisualEffectView.h"

namespace sim {

namespace {

// What a picture at rest takes the views that springs move from.
struct Rest {
    const spring::SpringEngine& springs;
    const std::vector<const uikit::View*>& keptInSight;
};

uikit::Point pointOf(spring::Vector2 value) {
    return {value.x, value.y};
}

uikit::Scale scaleOf(spring::Vector2 value) {
    return {value.x, value.y};
}

// Whether a view with `bounds`, placed at `centre` and `scale`, shows nothing
// of itself within `area`.
bool isOutside(uikit::Point centre, uikit::Scale scale, uikit::Rect bounds, uikit::Rect area) {
    const double halfWidth = bounds.width * std::abs(scale.x) / 2;
    const double halfHeight = bounds.height * std::abs(scale.y) / 2;
    return centre.x + halfWidth <= area.x || centre.x - halfWidth >= area.x + area.width ||
           centre.y + halfHeight <= area.y || centre.y - halfHeight >= area.y + area.height;
}

// Takes each centre and scale that a spring moves at the spring's target. A
// view brought to rest out of sight is leaving the screen; one kept in sight
// is drawn as it stood before: shrunk to nothing, with every spring at the
// target it had before it was sent away; moved wholly outside its superview,
// with its centre where it was headed before.
void placeAtRest(const uikit::View& view, const Rest& rest, ViewSnapshot& snapshot) {
    const std::optional<spring::Vector2> centre =
        rest.springs.restingValue(view, spring::Property::center);
    if (centre)
        snapshot.center = pointOf(*centre);
    if (const auto scale = rest.springs.restingValue(view, spring::Property::scale))
        snapshot.scale = scaleOf(*scale);
    if (std::ranges::find(rest.keptInSight, &view) == rest.keptInSight.end())
        return;
    if (snapshot.scale.x == 0 || snapshot.scale.y == 0) {
        if (const auto before = rest.springs.formerRestingValue(view, spring::Property::center))
            snapshot.center = pointOf(*before);
        if (const auto before = rest.springs.formerRestingValue(view, spring::Property::scale))
            snapshot.scale = scaleOf(*before);
        return;
    }
    const std::shared_ptr<uikit::View> superview = view.superview();
    if (centre && superview &&
        isOutside(snapshot.center, snapshot.scale, snapshot.bounds, superview->bounds())) {
        snapshot.center = pointOf(*rest.springs.formerRestingValue(view, spring::Property::center));
    }
}

// `rest`, when given, has the views that springs move taken at rest.
std::optional<ViewSnapshot> snapshotOf(const uikit::View& view, const Rest* rest) {
    if (view.isHidden())
        return std::nullopt;
    ViewSnapshot snapshot;
    snapshot.center = view.center();
    snapshot.bounds = view.bounds();
    snapshot.scale = view.scale();
    if (rest)
        placeAtRest(view, *rest, snapshot);
    snapshot.alpha = view.alpha();
    snapshot.backgroundColor = view.backgroundColor();
    snapshot.layer = view.layer();
    snapshot.contentMode = view.contentMode();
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
    snapshot.subviews.reserve(view.subviews().size());
    for (const std::shared_ptr<uikit::View>& subview : view.subviews()) {
        if (!subview)
            continue;
        if (std::optional<ViewSnapshot> shot = snapshotOf(*subview, rest))
            snapshot.subviews.push_back(std::move(*shot));
    }
    return snapshot;
}

}  // namespace

std::optional<ViewSnapshot> ViewSnapshot::of(const uikit::View& view) {
    return snapshotOf(view, nullptr);
}

std::optional<ViewSnapshot> ViewSnapshot::atRest(
    const uikit::View& view,
    const spring::SpringEngine& springs,
    const std::vector<const uikit::View*>& keptInSight) {
    const Rest rest{springs, keptInSight};
    return snapshotOf(view, &rest);
}

}  // namespace sim
