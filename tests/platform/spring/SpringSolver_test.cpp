#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/spring/SpringSolver.h"

namespace spring {
namespace {

struct Coefficients {
    double bounciness;
    double stiffness;
    double damping;
};

// Worked out by hand from the bounciness-and-speed model at speed 12.
TEST(SpringSolverTest, BouncinessSetsDampingAtTheDefaultSpeed) {
    const Coefficients cases[] = {
        {0, 342.100588, 36.925881},
        {4, 342.100588, 30.486980},
        {12, 342.100588, 19.517000},
        {20, 342.100588, 11.090783},
    };
    for (const Coefficients& expected : cases) {
        SCOPED_TRACE(expected.bounciness);
        const SpringSolver solver(expected.bounciness);
        EXPECT_NEAR(solver.stiffness(), expected.stiffness, 1e-6);
        EXPECT_NEAR(solver.damping(), expected.damping, 1e-6);
    }
}

// The exact motion of a spring of mass 1.
double exactPosition(double k, double c, double x0, double v0, double t) {
    const double decay = c / 2;
    if (decay * decay > k) {
        const double spread = std::sqrt(decay * decay - k);
        const double quick = -decay - spread;
        const double slow = -decay + spread;
        const double quickPart = (v0 - slow * x0) / (quick - slow);
        return quickPart * std::exp(quick * t) + (x0 - quickPart) * std::exp(slow * t);
    }
    const double omega = std::sqrt(k - decay * decay);
    return std::exp(-decay * t) *
           (x0 * std::cos(omega * t) + (v0 + decay * x0) / omega * std::sin(omega * t));
}

TEST(SpringSolverTest, StepsFollowTheExactMotion) {
    // 1000 and -1000 damp so heavily that the quick part of the motion dies
    // within a step.
    for (const double bounciness : {4.0, 12.0, 20.0, 1000.0, -1000.0}) {
        SCOPED_TRACE(bounciness);
        const SpringSolver solver(bounciness);
        SpringState state{{100, -1}, {0, 30}};
        for (int step = 50; step <= 1000; step += 50) {
            state = solver.step(state, 50);
            const double t = step * SpringSolver::kStepSeconds;
            const double k = solver.stiffness();
            const double c = solver.damping();
            EXPECT_NEAR(state.position.x, exactPosition(k, c, 100, 0, t), 1e-6);
            EXPECT_NEAR(state.position.y, exactPosition(k, c, -1, 30, t), 1e-6);
        }
    }
}

struct MultiplierCase {
    float multiplier;
    // Whether it reaches its target by itself within ten minutes; the
    // heaviest friction holds a spring where it is.
    bool settlesUnaided;
};

TEST(SpringSolverTest, EveryMultiplierGivesASpringThatStaysFiniteAndComesToRest) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const MultiplierCase cases[] = {
        // Just past where the fixed step stays stable, either way.
        {21, true},          {-17, true},
        {50, true},          {-50, true},
        {1e30f, false},      {kInfinity, false},
        {-kInfinity, false}, {std::numeric_limits<float>::quiet_NaN(), true},
    };
    for (const MultiplierCase& each : cases) {
        SCOPED_TRACE(each.multiplier);
        const SpringSolver solver(static_cast<double>(20.0f * each.multiplier));
        EXPECT_TRUE(std::isfinite(solver.damping()));
        EXPECT_GT(solver.damping(), 0);

        // A scale from nothing to 0.5 and a centre from 200 points below.
        const SpringState start{{-0.5, 200}, {0, 0}};
        SpringState state = start;
        for (int second = 0; second < 600; ++second) {
            state = solver.step(state, 1000);
            ASSERT_TRUE(std::isfinite(state.velocity.lengthSquared())) << second;
            ASSERT_LE(std::abs(state.position.x), 0.5) << second;
            ASSERT_LE(std::abs(state.position.y), 200) << second;
        }
        const SpringState scale{{state.position.x, 0}, {state.velocity.x, 0}};
        const SpringState centre{{0, state.position.y}, {0, state.velocity.y}};
        EXPECT_EQ(solver.isAtRest(scale, 0.005) && solver.isAtRest(centre, 1.0),
                  each.settlesUnaided);

        // Retargeted to where it stands, it is at rest there.
        const SpringState retargeted = solver.step({{0, 0}, state.velocity});
        EXPECT_TRUE(solver.isAtRest(retargeted, 0.005));
    }
    // Not a number counts as no bounce.
    EXPECT_EQ(SpringSolver(std::numeric_limits<double>::quiet_NaN()).damping(),
              SpringSolver(0).damping());
}

struct RestCase {
    const char* name;
    SpringState state;
    bool atRest;
};

TEST(SpringSolverTest, RestNeedsNearnessSlownessAndLittleAcceleration) {
    // With k = 342.1 and c = 36.93 a velocity against the pull nearly
    // cancels the acceleration, so each row below fails one rule at most.
    const RestCase cases[] = {
        {"still on target", {{0, 0}, {0, 0}}, true},
        {"balanced within half the threshold", {{0.45, 0}, {-4.8, 0}}, true},
        {"balanced beyond half the threshold", {{0, 0.55}, {0, -4.8}}, false},
        {"too fast though each component is slow", {{-0.32, -0.44}, {3, 4.1}}, false},
        {"pulled too hard", {{0.2, 0}, {0, 0}}, false},
    };
    const SpringSolver solver(0);
    for (const RestCase& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(solver.isAtRest(each.state, 1.0), each.atRest);
    }
}

}  // namespace
}  // namespace spring
