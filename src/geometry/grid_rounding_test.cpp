/*
 * Checks the rounding helpers against worked values and against PlaneFromImage itself. The walk
 * test ties the two together: it maps random points and expects each exact position floored to a
 * multiple of GridStep. A change to the halving on one side alone makes that test fail.
 */
#include "geometry/grid_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "geometry/calibration.h"
#include "geometry/test_scene.h"

using namespace vmd;

TEST(GridStep, HalfTheSizeHalvedUntilBelowOne) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double size, step;
    };
    // 1000 starts from 500 and takes nine halvings to 500/512 = 0.9765625. 2 goes on from 1 to 0.5
    // because 1 is not below 1.
    for (const Row& row : {Row{1000, 0.9765625}, Row{500, 0.9765625}, Row{4000, 0.9765625}, Row{600, 0.5859375},
                           Row{2, 0.5}, Row{1.5, 0.375}, Row{0.1, 0.025}, Row{0, 0}, Row{-1000, 0}, Row{inf, 0},
                           Row{std::nan(""), 0}})
        EXPECT_EQ(GridStep(row.size), row.step) << row.size;
}

// The grid walk's coordinates are whole steps, and the largest ones not beyond the point.
TEST(GridStep, IsTheStepOfTheWalk) {
    TPlane plane = testing_support::AxisPlane();  // 200 x 100 pixels at (100, 100)
    std::mt19937 rng(5);
    // The rectangle spans x 100 to 300 and y 100 to 200, so some points fall outside it.
    std::uniform_real_distribution<double> px(60, 340), py(60, 240);
    for (const auto& [w, h] : {std::pair{1000.0, 500.0}, {600.0, 300.0}, {3.0, 1.5}}) {
        const double sx = GridStep(w), sy = GridStep(h);
        const std::string wText = std::to_string(w), hText = std::to_string(h);
        for (int i = 0; i < 200; ++i) {
            const TDPoint p{px(rng), py(rng)};
            TDPoint r;
            // With W = 1000, p.x = 170 lies at -150, which is -153.6 steps; the floor is -154
            // steps, or -150.390625, away from zero.
            PlaneFromImage(plane, wText, hText, p, r);
            // The exact position: the reference's centre at (200, 150), y up.
            const double x = (p.x - 200) * w / 200, y = (150 - p.y) * h / 100;
            // Given with 4 decimals.
            EXPECT_NEAR(r.x, std::floor(x / sx) * sx, 0.6e-4) << w << " " << p.x;
            EXPECT_NEAR(r.y, std::floor(y / sy) * sy, 0.6e-4) << h << " " << p.y;
        }
    }
}

TEST(FlooringVariance, UniformOverAStepTheWiderOnAGridLine) {
    const double s = 0.9765625;
    EXPECT_DOUBLE_EQ(static_cast<double>(FlooringVariance(3.3L * s, s)), s * s / 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(FlooringVariance(-7.9L * s, s)), s * s / 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(FlooringVariance(512.0L * s, s)), s * s / 4);
    // -500 is exactly -512 steps, so it counts as on a line.
    EXPECT_DOUBLE_EQ(static_cast<double>(FlooringVariance(-500.0L, s)), s * s / 4);
    EXPECT_EQ(FlooringVariance(12.3L, 0), 0);
}

TEST(WholeStepHalfWidth, RaisedToTheMiddleBetweenSteps) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double halfWidth, quantum, expected;
    };
    // 2.6 with quantum 0.5 is 5.2 quanta, raised to 5.5 quanta, or 2.75.
    for (const Row& row : {Row{0.3, 1, 0.5}, Row{0.5, 1, 0.5}, Row{0.51, 1, 1.5}, Row{2.4, 1, 2.5},
                           Row{2.6, 1, 3.5}, Row{2.6, 0.5, 2.75}, Row{2.6, 0, 2.6}, Row{0, 1, 0}, Row{inf, 1, inf}})
        EXPECT_DOUBLE_EQ(WholeStepHalfWidth(row.halfWidth, row.quantum), row.expected)
            << row.halfWidth << " / " << row.quantum;
}
