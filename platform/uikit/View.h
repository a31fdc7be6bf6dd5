#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/Color.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/Layer.h"
#include "platform/uikit/Responder.h"
#include "platform/uikit/ViewAnimation.h"

namespace uikit {

class Window;

enum class ContentMode : int {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
};

// A rectangle on screen and its place in the view tree. The geometry is kept
// as the platform keeps it: a centre in the superview's coordinates, bounds in
// the view's own coordinates, and a scale applied about the centre; the frame
// is derived from those three.
class View : public Responder {
  public:
    View();
    ~View() override;

    // initWithFrame: sets the frame. Always succeeds on a view; sent through
    // the runtime to no view it answers false.
    virtual bool initWithFrame(Rect frame);

    // The bounds' size, scaled, placed around the centre.
    Rect frame() const;
    // Sets the centre and the bounds size (the size is divided by the scale,
    // so that the frame comes out as asked).
    void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds) { bounds_ = bounds; }
    Point center() const { return center_; }
    void setCenter(Point center) { center_ = center; }
    // Changes the frame, never the bounds or the centre.
    Scale scale() const { return scale_; }
    void setScale(Scale scale) { scale_ = scale; }

    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // The view's own tint, else its superview's, else the system tint.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    // The layer's masksToBounds under the view's name for it.
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // Back to front: the last subview is drawn on top.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    // The window at the root of this view's tree, if the root is a window.
    std::shared_ptr<Window> window() const;
    // Adds `view` on top of the others, taking it from any old superview; a
    // view already here moves to the top.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOf(const View& view) const;

    // A point in the superview's coordinates, in this view's, and back.
    Point convertFromSuperview(Point point) const;
    Point convertToSuperview(Point point) const;
    // A point in `view`'s coordinates (the root's when `view` is nothing), in
    // this view's.
    Point convertPointFrom(Point point, const View* view) const;
    // A point in this view's coordinates, in `view`'s (the root's when nothing).
    Point convertPointTo(Point point, const View* view) const;

    // The deepest visible, interactive view under a point in this view's
    // coordinates, front-most subviews asked first. Nothing for a hidden view,
    // one that takes no touches or one that is almost transparent.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    // The superview, which passes on the touches this view does not handle.
    std::shared_ptr<Responder> nextResponder() const override;

    // animateWithDuration:animations:: the changes are made at once (the
    // model values are what tests read) and the animation is recorded in the
    // current process. The completion, if any, runs on the main queue when the
    // duration has passed.
    static void animate(double duration,
                        const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = nullptr);
    // The animations started in the current process, oldest first.
    static const std::vector<ViewAnimation>& animations();

  protected:
    // This view as a shared object; nothing while it is not owned by one.
    std::shared_ptr<View> self() const;

  private:
    Point center_;
    Rect bounds_;
    Scale scale_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    std::optional<Color> tintColor_;
    std::optional<Color> backgroundColor_;
    ContentMode contentMode_ = ContentMode::scaleToFill;
    Layer layer_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
};

}  // namespace uikit
