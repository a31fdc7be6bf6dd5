#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spring/SpringAnimation.h"

namespace uikit {
class View;
}

namespace spring {

// The spring animations of one process, at most one per view and key. It
// asks the device for frames only while some animation runs or waits for its
// begin time, and steps every animation on each frame. An animation that
// settles is set exactly to its target, detached, and then completed.
class SpringEngine {
  public:
    // The engine of the current process.
    static SpringEngine& current();

    SpringEngine();
    ~SpringEngine();
    SpringEngine(const SpringEngine&) = delete;
    SpringEngine& operator=(const SpringEngine&) = delete;

    // Attaches `animation` to `view` under `key`, replacing (and completing
    // as unfinished) any other animation there. The engine holds the view
    // until the animation is detached. Adding the animation that is already
    // there does nothing.
    void add(std::shared_ptr<uikit::View> view,
             std::string key,
             std::shared_ptr<SpringAnimation> animation);
    // The animation under `key` while it runs or waits; nothing otherwise.
    std::shared_ptr<SpringAnimation> animation(const uikit::View& view, std::string_view key) const;
    // Where the animations that run or wait bring `property` of `view` to
    // rest: the target of the last attached, which each frame writes last;
    // nothing when none drives it.
    std::optional<Vector2> restingValue(const uikit::View& view, Property property) const;
    // Where `property` of `view` was to come to rest before that last animation
    // took its present target; nothing when none drives it.
    std::optional<Vector2> formerRestingValue(const uikit::View& view, Property property) const;
    // Detaches the animation under `key`, if any, and completes it as
    // unfinished; the property keeps its present value.
    void remove(const uikit::View& view, std::string_view key);

    std::size_t animationCount() const { return entries_.size(); }

  private:
    struct Entry {
        std::shared_ptr<uikit::View> view;
        std::string key;
        std::shared_ptr<SpringAnimation> animation;
        bool settled = false;
    };

    std::vector<Entry>::iterator find(const uikit::View& view, std::string_view key);
    // The animation attached last of those that drive `property` of `view`.
    const SpringAnimation* lastDriving(const uikit::View& view, Property property) const;
    void requestFrame();
    void stepFrame();

    std::vector<Entry> entries_;
    // Kept between frames so that a frame allocates nothing.
    std::vector<std::shared_ptr<SpringAnimation>> settled_;
    bool frameRequested_ = false;
};

}  // namespace spring
