#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/device/Time.h"
#include "platform/spring/SpringSolver.h"
#include "platform/spring/SpringState.h"
#include "platform/spring/Vector2.h"

namespace spring {

// The view property a spring animation drives.
enum class Property {
    scale,   // View::scale, x and y
    center,  // View::center, in the superview's points
};

// A spring that moves one property of one view to a target. Callers make it,
// set it up and attach it with SpringEngine::add, under one view and key at a
// time; while it is attached they may retarget it, change its bounciness and
// set its completion, and the engine steps it on each frame until it settles.
class SpringAnimation {
  public:
    // `finished` is false when the animation was removed or replaced first.
    using Completion = std::function<void(bool finished)>;

    static constexpr double kDefaultBounciness = 4;

    explicit SpringAnimation(Property property);
    SpringAnimation(const SpringAnimation&) = delete;
    SpringAnimation& operator=(const SpringAnimation&) = delete;

    Property property() const { return property_; }

    Vector2 target() const { return target_; }
    // On a running animation the spring carries on from where it is, at the
    // speed it has, toward the new target.
    void setTarget(Vector2 target);
    // Where the property was to come to rest before the present target: the
    // target that the last change of target replaced, or, since the animation
    // was attached, where the view's property was to rest then.
    Vector2 formerTarget() const { return formerTarget_; }

    // Applied when the animation begins; without it the animation starts from
    // the property's value at that moment.
    const std::optional<Vector2>& fromValue() const { return fromValue_; }
    void setFromValue(std::optional<Vector2> value) { fromValue_ = value; }

    // The velocity to start with, in property units per second; on a running
    // animation, the present velocity.
    Vector2 velocity() const { return hasBegun_ ? state_.velocity : velocity_; }
    void setVelocity(Vector2 velocity);

    double bounciness() const { return bounciness_; }
    void setBounciness(double bounciness);

    // Media time at which the animation begins; without it, it begins at once.
    const std::optional<device::Seconds>& beginTime() const { return beginTime_; }
    void setBeginTime(std::optional<device::Seconds> time) { beginTime_ = time; }

    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    // The smallest change of the property that shows on screen.
    double threshold() const;

    // Used by SpringEngine.

    // Forgets any earlier run; `now` is when it was attached, and
    // `formerTarget` where the property was to rest before.
    void reset(device::Nanoseconds now, Vector2 formerTarget);
    // When the spring starts moving: the begin time, or when it was attached.
    device::Nanoseconds startTime() const;
    bool hasBegun() const { return hasBegun_; }
    // Starts the spring from the start value or else from `presentValue`, and
    // answers the value it starts from.
    Vector2 begin(Vector2 presentValue);
    // Integrates up to `now` in whole steps, carrying the rest to the next
    // call; true once the spring has settled.
    bool advance(device::Nanoseconds now);
    Vector2 value() const { return target_ + state_.position; }
    // Runs the completion, at most once per run.
    void complete(bool finished);

  private:
    Property property_;
    Vector2 target_;
    Vector2 formerTarget_;
    std::optional<Vector2> fromValue_;
    Vector2 velocity_;
    double bounciness_ = kDefaultBounciness;
    std::optional<device::Seconds> beginTime_;
    Completion completion_;
    SpringSolver solver_{kDefaultBounciness};

    // The present run.
    device::Nanoseconds attachedAt_ = 0;
    device::Nanoseconds steppedTo_ = 0;
    bool hasBegun_ = false;
    bool hasCompleted_ = false;
    // Relative to the target, as the solver works.
    SpringState state_;
};

}  // namespace spring
