#include "platform/spring/SpringSolver.h"

#include <cmath>
#include <limits>
#include <optional>

namespace spring {

namespace {

double normalize(double value, double start, double end) {
    return (value - start) / (end - start);
}

double project(double normal, double start, double end) {
    return start + normal * (end - start);
}

double quadraticOut(double t, double start, double end) {
    const double eased = 2 * t - t * t;
    return eased * end + (1 - eased) * start;
}

// Friction that just avoids a bounce at a given tension.
double noBounceFriction(double tension) {
    const double t = tension;
    if (t <= 18)
        return 0.0007 * t * t * t - 0.031 * t * t + 0.64 * t + 1.28;
    if (t <= 44)
        return 0.000044 * t * t * t - 0.006 * t * t + 0.36 * t + 2;
    return 0.00000045 * t * t * t - 0.000332 * t * t + 0.1078 * t + 5.84;
}

struct Phase {
    double position;
    double velocity;
};

// Away from a bounciness of 42.5, either way, the model's friction grows
// without bound. Where it overflows it saturates, and the spring stands still.
constexpr double kLargestDamping = std::numeric_limits<double>::max();

// The fixed step lets a motion that dies at a rate r per second die only while
// r times the step stays below about 2.785, and ever more slowly near that
// bound. Heavy friction takes the quick motion of an overdamped spring past it;
// such a spring moves by its exact motion instead.
constexpr double kFastestRateForFixedStep = 2.5 / SpringSolver::kStepSeconds;

// The classic fourth-order Runge-Kutta step of one component.
Phase rungeKutta(double stiffness, double damping, Phase start, double h) {
    const auto acceleration = [&](double position, double velocity) {
        return -stiffness * position - damping * velocity;
    };
    const double dp1 = start.velocity;
    const double dv1 = acceleration(start.position, start.velocity);
    const double dp2 = start.velocity + h / 2 * dv1;
    const double dv2 = acceleration(start.position + h / 2 * dp1, dp2);
    const double dp3 = start.velocity + h / 2 * dv2;
    const double dv3 = acceleration(start.position + h / 2 * dp2, dp3);
    const double dp4 = start.velocity + h * dv3;
    const double dv4 = acceleration(start.position + h * dp3, dp4);
    return {start.position + h / 6 * (dp1 + 2 * dp2 + 2 * dp3 + dp4),
            start.velocity + h / 6 * (dv1 + 2 * dv2 + 2 * dv3 + dv4)};
}

// The step's columns: its images of unit position and of unit velocity.
struct StepMap {
    Phase fromPosition;
    Phase fromVelocity;
};

StepMap rungeKuttaMap(double stiffness, double damping) {
    return {rungeKutta(stiffness, damping, {1, 0}, SpringSolver::kStepSeconds),
            rungeKutta(stiffness, damping, {0, 1}, SpringSolver::kStepSeconds)};
}

// An overdamped spring moves as the sum of two motions that die away without
// turning, each as exp(exponent * t), both exponents negative.
struct Exponents {
    double quick;
    double slow;
};

// Nothing when the spring turns about its target.
std::optional<Exponents> overdampedExponents(double stiffness, double damping) {
    const double half = damping / 2;
    if (!(half * half > stiffness))
        return std::nullopt;
    // sqrt(half^2 - stiffness) without the square, which overflows first.
    const double spread = half * std::sqrt(1 - stiffness / (half * half));
    const double quick = -(half + spread);
    // The exponents multiply to the stiffness; the slow one taken so keeps its
    // digits when it is tiny beside the quick one.
    return Exponents{quick, stiffness / quick};
}

// The exact motion over one step.
StepMap exactMap(double stiffness, Exponents exponents) {
    const double quick = exponents.quick;
    const double slow = exponents.slow;
    const double quickDecay = std::exp(quick * SpringSolver::kStepSeconds);
    const double slowDecay = std::exp(slow * SpringSolver::kStepSeconds);
    const double gap = quick - slow;
    const double positionFromVelocity = (quickDecay - slowDecay) / gap;
    return {{(quick * slowDecay - slow * quickDecay) / gap, -stiffness * positionFromVelocity},
            {positionFromVelocity, (quick * quickDecay - slow * slowDecay) / gap}};
}

}  // namespace

SpringSolver::SpringSolver(double bounciness, double speed) {
    // A bounciness that is not a number counts as none.
    if (std::isnan(bounciness))
        bounciness = 0;
    const double bounce = project(normalize(bounciness / 1.7, 0, 20), 0, 0.8);
    const double tension = project(normalize(speed / 1.7, 0, 20), 0.5, 200);
    const double friction = quadraticOut(bounce, noBounceFriction(tension), 0.01);
    stiffness_ = 194 + (tension - 30) / 50 * (375 - 194);
    damping_ = 25 + (friction - 8) / 2 * (25 - 19);
    // Infinity less infinity, where the friction overflows, is no number.
    if (std::isnan(damping_) || damping_ > kLargestDamping)
        damping_ = kLargestDamping;

    const std::optional<Exponents> exponents = overdampedExponents(stiffness_, damping_);
    const StepMap map = exponents && -exponents->quick > kFastestRateForFixedStep
                            ? exactMap(stiffness_, *exponents)
                            : rungeKuttaMap(stiffness_, damping_);
    m00_ = map.fromPosition.position;
    m10_ = map.fromPosition.velocity;
    m01_ = map.fromVelocity.position;
    m11_ = map.fromVelocity.velocity;
}

SpringState SpringSolver::step(SpringState state, std::int64_t count) const {
    for (; count > 0; --count) {
        const Vector2 p = state.position;
        const Vector2 v = state.velocity;
        state.position = {m00_ * p.x + m01_ * v.x, m00_ * p.y + m01_ * v.y};
        state.velocity = {m10_ * p.x + m11_ * v.x, m10_ * p.y + m11_ * v.y};
    }
    return state;
}

Vector2 SpringSolver::acceleration(const SpringState& state) const {
    return -stiffness_ * state.position - damping_ * state.velocity;
}

bool SpringSolver::isAtRest(const SpringState& state, double threshold) const {
    const double near = threshold / 2;
    return std::abs(state.position.x) <= near && std::abs(state.position.y) <= near &&
           state.velocity.lengthSquared() < 25 * threshold * threshold &&
           acceleration(state).lengthSquared() < 625 * threshold * threshold;
}

}  // namespace spring
