#include "platform/spring/SpringSolver.h"

#include <cmath>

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

}  // namespace

SpringSolver::SpringSolver(double bounciness, double speed) {
    const double bounce = project(normalize(bounciness / 1.7, 0, 20), 0, 0.8);
    const double tension = project(normalize(speed / 1.7, 0, 20), 0.5, 200);
    const double friction = quadraticOut(bounce, noBounceFriction(tension), 0.01);
    stiffness_ = 194 + (tension - 30) / 50 * (375 - 194);
    damping_ = 25 + (friction - 8) / 2 * (25 - 19);

    // The step's columns are its images of unit position and unit velocity.
    const Phase fromPosition = rungeKutta(stiffness_, damping_, {1, 0}, kStepSeconds);
    const Phase fromVelocity = rungeKutta(stiffness_, damping_, {0, 1}, kStepSeconds);
    m00_ = fromPosition.position;
    m10_ = fromPosition.velocity;
    m01_ = fromVelocity.position;
    m11_ = fromVelocity.velocity;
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
