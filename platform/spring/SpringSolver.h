#pragma once

#include <cstdint>

#include "platform/spring/SpringState.h"
#include "platform/spring/Vector2.h"

namespace spring {

// The damped spring of mass 1 behind every animation, set by bounciness and
// speed as designers tune it, stepped with RK4 at a fixed step, or exactly
// where its friction is too heavy for that step.
class SpringSolver {
  public:
    static constexpr double kDefaultSpeed = 12;
    static constexpr double kStepSeconds = 0.001;

    // Any bounciness keeps the spring finite; one that is not a number counts
    // as 0. The friction grows without bound as the bounciness goes far either
    // way (into the hundreds): the spring then creeps toward its target, and
    // where the friction overflows it stands still, so it may never settle.
    explicit SpringSolver(double bounciness, double speed = kDefaultSpeed);

    double stiffness() const { return stiffness_; }
    double damping() const { return damping_; }

    Vector2 acceleration(const SpringState& state) const;

    // `count` steps of kStepSeconds.
    SpringState step(SpringState state, std::int64_t count = 1) const;

    // Settled: near enough the target, slow and barely accelerating, measured
    // against the smallest change of the property that still shows.
    bool isAtRest(const SpringState& state, double threshold) const;

  private:
    double stiffness_;
    double damping_;
    // The spring is linear with constant coefficients, so a step is a
    // fixed 2x2 map of (position, velocity) per component; computing it once
    // keeps a step to four multiplies, which the per-frame budget needs.
    double m00_;
    double m01_;
    double m10_;
    double m11_;
};

}  // namespace spring
