/*
 * Implements the view tree and its geometry. A position is stored as a centre, bounds and a scale.
 * frame, setFrame and the one-step conversions to and from the superview derive everything from
 * these three, and convertPointFrom and convertPointTo chain those steps along the superview
 * links. Subviews are owned in a vector and each keeps a weak link back, which addSubview and
 * removeFromSuperview keep in step. hitTest walks the tree front to back with the same
 * conversions. animate records each animation in a process-local list and applies its changes at
 * once.
 */
#include "platform/uikit/View.h"

#include <algorithm>

#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/uikit/Window.h"

namespace uikit {

namespace {

// Below this a view counts as invisible and takes no touches.
constexpr double kMinimumHitAlpha = 0.01;

// animate appends to this list and animations() reads it, so each process sees only its own
// animations.
const device::ProcessLocal<std::vector<ViewAnimation>> processAnimations;

}  // namespace

View::View() = default;

View::~View() = default;

bool View::initWithFrame(Rect frame) {
    setFrame(frame);
    return true;
}

// Example: bounds 100x50, scale (2,1) and centre (200,100) give width 200 and height 50, so the
// frame is (100,75,200,50).
Rect View::frame() const {
    const double width = bounds_.width * scale_.x;
    const double height = bounds_.height * scale_.y;
    return {center_.x - width / 2, center_.y - height / 2, width, height};
}

void View::setFrame(Rect frame) {
    center_ = frame.center();
    // A frame 200 wide at scale 2 stores a bounds width of 100, so frame() gives 200 back. On a
    // zero scale the size is stored unscaled, to avoid dividing by zero.
    bounds_.width = scale_.x != 0 ? frame.width / scale_.x : frame.width;
    bounds_.height = scale_.y != 0 ? frame.height / scale_.y : frame.height;
}

void View::setHidden(bool hidden) {
    hidden_ = hidden;
}

Color View::tintColor() const {
    // The lookup climbs the superviews one by one and stops at the first view with its own tint.
    if (tintColor_)
        return *tintColor_;
    if (auto parent = superview())
        return parent->tintColor();
    return Color::systemBlue();
}

std::shared_ptr<Window> View::window() const {
    // self() is empty for a view not owned by a shared_ptr, and then the result is empty too.
    // Otherwise the loop climbs to the topmost view, and the cast succeeds only if that view is a
    // Window.
    std::shared_ptr<View> root = self();
    while (root && root->superview())
        root = root->superview();
    return std::dynamic_pointer_cast<Window>(root);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // A view cannot hold itself or one of its ancestors.
    if (!view || view.get() == this || isDescendantOf(*view))
        return;
    // A view that is already a subview of this one is taken out here and pushed back below, so it
    // moves to the top instead of appearing twice.
    view->removeFromSuperview();
    subviews_.push_back(view);
    view->superview_ = self();
}

void View::removeFromSuperview() {
    std::shared_ptr<View> parent = superview_.lock();
    superview_.reset();
    if (!parent)
        return;
    // The superview may hold the last reference; keep this view alive until
    // this call returns.
    std::shared_ptr<View> keepAlive = self();
    auto& siblings = parent->subviews_;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(),
                       [this](const std::shared_ptr<View>& view) { return view.get() == this; }),
        siblings.end());
}

bool View::isDescendantOf(const View& view) const {
    // The walk starts at this view, so a view counts as its own descendant. addSubview relies on
    // this to refuse both itself and its ancestors.
    for (const View* ancestor = this; ancestor; ancestor = ancestor->superview_.lock().get()) {
        if (ancestor == &view)
            return true;
    }
    return false;
}

// Example: centre (200,100), bounds origin (0,0) and size 100x50, scale (2,1). The superview point
// (220,100) maps to x = 0 + 50 + 20/2 = 60 and y = 0 + 25 + 0 = 25.
Point View::convertFromSuperview(Point point) const {
    // A zero scale gives an infinite or undefined point, which no bounds hold.
    return {bounds_.x + bounds_.width / 2 + (point.x - center_.x) / scale_.x,
            bounds_.y + bounds_.height / 2 + (point.y - center_.y) / scale_.y};
}

// The inverse of convertFromSuperview. With the example above, (60,25) maps to x = 200 + (60-50)*2
// = 220, y = 100.
Point View::convertToSuperview(Point point) const {
    return {center_.x + (point.x - bounds_.x - bounds_.width / 2) * scale_.x,
            center_.y + (point.y - bounds_.y - bounds_.height / 2) * scale_.y};
}

Point View::convertPointFrom(Point point, const View* view) const {
    if (view)
        point = view->convertPointTo(point, nullptr);
    // Holds this view and then each ancestor, with the root last.
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview_.lock().get())
        chain.push_back(v);
    // The root's own coordinates are where the walk down starts.
    chain.pop_back();
    // Applies the conversions from just below the root down to this view. If this view is the
    // root, the chain is empty and the point comes back unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->convertFromSuperview(point);
    return point;
}

Point View::convertPointTo(Point point, const View* view) const {
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        // The walk stops at the root without applying the root's own conversion. This matches
        // convertPointFrom, so both methods meet in the root's coordinates.
        if (v->superview_.expired())
            break;
        point = v->convertToSuperview(point);
    }
    return view ? view->convertPointFrom(point, nullptr) : point;
}

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    if (hidden_ || !userInteractionEnabled_ || alpha_ < kMinimumHitAlpha)
        return nullptr;
    if (!pointInside(point, event))
        return nullptr;
    // A copy, so that a subview's hitTest may change the tree safely.
    const std::vector<std::shared_ptr<View>> children = subviews_;
    // Reverse order asks the front-most subview first, and the first subview that returns a view
    // wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const std::shared_ptr<View>& child = *it;
        if (auto hit = child->hitTest(child->convertFromSuperview(point), event))
            return hit;
    }
    // The point is inside this view but no subview took it, so this view is the hit.
    return self();
}

bool View::pointInside(Point point, const Event*) const {
    return bounds_.contains(point);
}

std::shared_ptr<Responder> View::nextResponder() const {
    return superview();
}

void View::animate(double duration,
                   const std::function<void()>& changes,
                   std::function<void(bool finished)> completion) {
    // The record is added before the changes run, stamped with the current media time.
    processAnimations->push_back({duration, device::mediaTime()});
    if (changes)
        changes();
    if (completion)
        device::dispatchAfter(duration, [completion = std::move(completion)] { completion(true); });
}

const std::vector<ViewAnimation>& View::animations() {
    return *processAnimations;
}

std::shared_ptr<View> View::self() const {
    // Locking weak_from_this on a const object gives a pointer to const, so const_pointer_cast
    // removes the const. static_pointer_cast then assumes the object really is a View.
    return std::static_pointer_cast<View>(
        std::const_pointer_cast<runtime::Object>(weak_from_this().lock()));
}

}  // namespace uikit
