/*
 * Runs the lens distortion both ways on one sample lens: undistorted clicks must distort back to
 * themselves, the derivative must match differences of the solver, and points or profiles without
 * a solution must give nullopt. The fold radius is checked on the distortion curve itself, not
 * just against a formula. The last two tests turn a profile with its picture and match one to a
 * camera. Each test builds its own PhoneLens, so none depends on another.
 */
#include "geometry/lens_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/lens_profile.h"
#include "geometry/test_phone_lens.h"

namespace vmd {
namespace {

using testing_support::PhoneLens;

// Corners, centre and odd places of a 4000 x 3000 picture, whose last pixel is (3999, 2999); the
// last sample lies between pixels.
const TDPoint kSamples[] = {{0, 0}, {3999, 0}, {3999, 2999}, {0, 2999}, {2000, 1500}, {100, 1500}, {2500, 2900},
                            {1234.5, 321.25}};

TEST(LensModel, UndistortionInvertsTheDistortionEverywhereOnThePicture) {
    const LensProfile lens = PhoneLens();
    for (const TDPoint clicked : kSamples) {
        const std::optional<TDPoint> ideal = UndistortPoint(lens, clicked);
        ASSERT_TRUE(ideal) << clicked.x << "," << clicked.y;
        const TDPoint back = DistortPoint(lens, *ideal);
        EXPECT_NEAR(back.x, clicked.x, 1e-7);
        EXPECT_NEAR(back.y, clicked.y, 1e-7);
    }
    // Barrel distortion pulls the corners in: undistorted, they lie further out (~3 %).
    const TDPoint corner = *UndistortPoint(lens, {0, 0});
    EXPECT_LT(corner.x, -40);
    EXPECT_LT(corner.y, -30);
}

TEST(LensModel, JacobianMatchesFiniteDifferences) {
    const LensProfile lens = PhoneLens();
    for (const TDPoint clicked : kSamples) {
        const TDPoint u = *UndistortPoint(lens, clicked);
        const Jacobian2 j = UndistortJacobian(lens, u);
        // Central differences divide by 2h = 0.002, so a solver error of 1e-9 px already grows to
        // 5e-7, half the tolerance. The solver must converge much further than the round trip
        // above asks.
        const double h = 1e-3;
        const TDPoint xp = *UndistortPoint(lens, {clicked.x + h, clicked.y});
        const TDPoint xm = *UndistortPoint(lens, {clicked.x - h, clicked.y});
        const TDPoint yp = *UndistortPoint(lens, {clicked.x, clicked.y + h});
        const TDPoint ym = *UndistortPoint(lens, {clicked.x, clicked.y - h});
        EXPECT_NEAR(j.a, (xp.x - xm.x) / (2 * h), 1e-6);
        EXPECT_NEAR(j.b, (yp.x - ym.x) / (2 * h), 1e-6);
        EXPECT_NEAR(j.c, (xp.y - xm.y) / (2 * h), 1e-6);
        EXPECT_NEAR(j.d, (yp.y - ym.y) / (2 * h), 1e-6);
    }
}

TEST(LensModel, RefusesPointsWithoutAnUndistortedPlaceAndUnusableProfiles) {
    LensProfile lens = PhoneLens();
    // Far outside the picture the strong barrel folds over: no point maps there.
    EXPECT_FALSE(UndistortPoint(lens, {-40000, -30000}));
    EXPECT_FALSE(UndistortPoint(lens, {NAN, 10}));
    lens.fx = 0;
    EXPECT_FALSE(UndistortPoint(lens, {100, 100}));
    lens = PhoneLens();
    lens.k2 = INFINITY;
    EXPECT_FALSE(UndistortPoint(lens, {100, 100}));
}

// Up to the radius, points further out land further out; just beyond it they come back in.
TEST(LensModel, OneToOneRadiusIsWhereTheDistortionFolds) {
    struct Case {
        const char* what;
        double k1, k2, k3;
        double radius;  // in focal lengths; 0: never folds
    };
    // The slope of the distorted radius is 1 + 3 k1 r^2 + 5 k2 r^4 + 7 k3 r^6. The last row gives
    // 1 + 0.15 r^2 - 0.1 r^4, which is zero at r = 2. A radius of 0 names no expected number:
    // whether the result is finite picks the check below.
    const Case cases[] = {
        {"barrel, k1 only: 1 - 0.3 r^2 = 0", -0.1, 0, 0, std::sqrt(1 / 0.3)},
        {"the phone lens", -0.1, 0.02, -0.003, 0},
        {"pincushion", 0.1, 0, 0, 0},
        {"none", 0, 0, 0, 0},
        {"a strong k2 turning back", 0.05, -0.02, 0, 0},
    };
    for (const Case& c : cases) {
        LensProfile lens = PhoneLens();
        lens.k1 = c.k1;
        lens.k2 = c.k2;
        lens.k3 = c.k3;
        lens.p1 = lens.p2 = 0;
        const double r = OneToOneRadius(lens);
        // Without tangential terms a point on the x axis stays on it, so its offset from cx is its
        // whole distorted radius, in pixels.
        const auto distortedRadius = [&](double at) { return DistortPoint(lens, {lens.cx + lens.fx * at, lens.cy}).x - lens.cx; };
        if (c.radius > 0) {
            EXPECT_NEAR(r, c.radius, 2e-3) << c.what;
        } else if (std::isfinite(r)) {
            // Folds further out than the cases spell: where, the distortion must show it.
            EXPECT_LT(distortedRadius(r + 0.01), distortedRadius(r)) << c.what << " folds at " << r;
        } else {
            // No fold was reported, so the curve must still rise almost ten focal lengths out. The
            // steps around r below mean nothing for an infinite r.
            EXPECT_GT(distortedRadius(9.9), distortedRadius(9.8)) << c.what;
            continue;
        }
        EXPECT_LT(distortedRadius(r - 0.01), distortedRadius(r)) << c.what;
        EXPECT_GT(distortedRadius(r), distortedRadius(r + 0.02)) << c.what;
    }
}

TEST(LensModel, ANullProfileLeavesPointsWhereTheyAre) {
    LensProfile lens = PhoneLens();
    lens.k1 = lens.k2 = lens.k3 = lens.p1 = lens.p2 = 0;
    const TDPoint u = *UndistortPoint(lens, {123.25, 456.5});
    EXPECT_EQ(u.x, 123.25);
    EXPECT_EQ(u.y, 456.5);
}

TEST(LensProfile, QuarterTurnedProfileDistortsTheTurnedPictureAlike) {
    const LensProfile lens = PhoneLens();
    for (const bool clockwise : {true, false}) {
        const LensProfile turned = QuarterTurned(lens, clockwise);
        EXPECT_EQ(turned.Width, 3000);
        EXPECT_EQ(turned.Height, 4000);
        // Clockwise, (0, 0) goes to (2999, 0); counter-clockwise, to (0, 3999). Distorting and
        // then turning must equal turning and then distorting with the turned profile.
        const auto turn = [&](TDPoint p) {
            return clockwise ? TDPoint{lens.Height - 1 - p.y, p.x} : TDPoint{p.y, lens.Width - 1 - p.x};
        };
        for (const TDPoint ideal : kSamples) {
            const TDPoint a = turn(DistortPoint(lens, ideal));
            const TDPoint b = DistortPoint(turned, turn(ideal));
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
        }
    }
}

// The size must match exactly: 3000 x 4000 needs a turned profile first, and 2000 x 1500 has the
// same shape but other pixel units.
TEST(LensProfile, FitsPicturesOfItsCameraAndSizeOnly) {
    const LensProfile lens = PhoneLens();
    struct Case {
        const char* make;
        const char* model;
        int w, h;
        bool fits;
    } cases[] = {
        {"Acme", "Phone 1", 4000, 3000, true},
        {"ACME  ", " phone 1", 4000, 3000, true},
        {"Acme", "Phone 2", 4000, 3000, false},
        {"Other", "Phone 1", 4000, 3000, false},
        {"Acme", "Phone 1", 3000, 4000, false},
        {"Acme", "Phone 1", 2000, 1500, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFitsPicture(lens, c.make, c.model, c.w, c.h), c.fits) << c.make << "/" << c.model;
}

}  // namespace
}  // namespace vmd
