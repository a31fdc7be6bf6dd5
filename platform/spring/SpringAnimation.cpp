#include "platform/spring/SpringAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spring {

namespace {

constexpr device::Nanoseconds kStep = device::toNanoseconds(SpringSolver::kStepSeconds);

// A push that is infinite or no number cannot be followed: the spring starts
// without it rather than leaving its target for good.
Vector2 followablePush(Vector2 velocity) {
    return {std::isfinite(velocity.x) ? velocity.x : 0, std::isfinite(velocity.y) ? velocity.y : 0};
}

}  // namespace

SpringAnimation::SpringAnimation(Property property) : property_(property) {}

void SpringAnimation::setTarget(Vector2 target) {
    // Aiming again where it already heads keeps where it headed before.
    if (!(target == target_))
        formerTarget_ = target_;
    // Keeps the present value where it is.
    state_.position = state_.position + (target_ - target);
    target_ = target;
}

void SpringAnimation::setVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (hasBegun_)
        state_.velocity = followablePush(velocity);
}

void SpringAnimation::setBounciness(double bounciness) {
    bounciness_ = bounciness;
    solver_ = SpringSolver(bounciness);
}

double SpringAnimation::threshold() const {
    return property_ == Property::scale ? 0.005 : 1.0;
}

void SpringAnimation::reset(device::Nanoseconds now, Vector2 formerTarget) {
    formerTarget_ = formerTarget;
    attachedAt_ = now;
    steppedTo_ = now;
    hasBegun_ = false;
    hasCompleted_ = false;
    state_ = {};
}

device::Nanoseconds SpringAnimation::startTime() const {
    if (!beginTime_)
        return attachedAt_;
    return std::max(attachedAt_, device::toNanoseconds(*beginTime_));
}

Vector2 SpringAnimation::begin(Vector2 presentValue) {
    const Vector2 start = fromValue_.value_or(presentValue);
    state_ = {start - target_, followablePush(velocity_)};
    steppedTo_ = startTime();
    hasBegun_ = true;
    return start;
}

bool SpringAnimation::advance(device::Nanoseconds now) {
    const std::int64_t steps = now > steppedTo_ ? (now - steppedTo_) / kStep : 0;
    state_ = solver_.step(state_, steps);
    steppedTo_ += steps * kStep;
    return solver_.isAtRest(state_, threshold());
}

void SpringAnimation::complete(bool finished) {
    if (hasCompleted_)
        return;
    hasCompleted_ = true;
    if (!completion_)
        return;
    // A copy: the callback may replace the completion while it runs.
    const Completion completion = completion_;
    completion(finished);
}

}  // namespace spring
