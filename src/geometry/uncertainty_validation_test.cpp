// The predicted half-widths against the truth: synthetic camera scenes, clicks drawn
// with Gaussian noise of the stated sigma many times, each trial measured by the
// program's own calibration and measurement and compared with the real size.
#include "geometry/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geometry/calibration.h"
#include "geometry/measure.h"
#include "geometry/test_scene.h"
#include "geometry/ufunc.h"

using namespace vmd;
using vmd::testing_support::Camera;
using vmd::testing_support::Vec3;

namespace {

constexpr double kSigma = 0.5;
constexpr int kTrials = 4000;

// A wall z = 0 seen obliquely from about 6.7 m with a 1280 x 800 picture: about 7 mm
// per pixel at the reference.
Camera WallCamera() { return Camera::LookAt({2600, 1300, 6500}, {1200, 1000, 0}, 900, 640, 400); }
// The same wall from about 4.7 m with a 6000 x 4000 picture: about 1 mm per pixel, so the
// grid step of just under 1 mm is as large as the clicks' own spread.
Camera CloseCamera() { return Camera::LookAt({2000, 1300, 4500}, {1000, 500, 0}, 4700, 3000, 2000); }

// The step every coordinate is floored to, for W = H = 1000 (and for 4000 x 2000).
constexpr double kGridStep = 0.9765625;

enum class Kind {
    Distance,   // two clicks
    Area,       // a polygon: the clicks of the open outline
    Box,        // a rectangle by two diagonal corners, completed in perspective
    Snapped,    // the second end snapped onto the plane's vertical or horizontal (SHIFT)
    OnCorners,  // a distance between the reference's own corner clicks
};

struct Case {
    std::string scene;
    double sizesAway;          // item centre from the reference centre, in reference sizes
    std::vector<Vec3> points;  // a distance: two points; an area: the open outline; a box: two corners
    Kind kind = Kind::Distance;
    double slantH = 0;
    bool corrected = false;    // on a face 800 mm in front of the wall, with the side wall
    double truth = 0;
    bool baseLines = false;    // measured against base lines W 4000 and H 2000 mm
    bool close = false;        // seen by CloseCamera
    bool IsArea() const { return kind == Kind::Area || kind == Kind::Box; }
    // One grid step in the value's unit: a step of the side of the equivalent square for
    // an area.
    double Step() const { return IsArea() ? kGridStep * std::sqrt(truth * 1e6) / 1e6 : kGridStep; }
};

struct Row {
    double predicted = 0, observed = 0, coverage = 0;
};

// The reference 1000 x 1000 mm on the wall, x 500..1500, y 0..1000.
const Vec3 kReference[4] = {{500, 1000, 0}, {1500, 1000, 0}, {1500, 0, 0}, {500, 0, 0}};
// The side wall x = 0 running towards the camera, and its cross line with the wall.
const Vec3 kSide[4] = {{0, 2000, 2000}, {0, 2000, 0}, {0, 0, 0}, {0, 0, 2000}};
constexpr double kDepth = 800;

Row Simulate(const Case& c, std::mt19937& rng) {
    const Camera cam = c.close ? CloseCamera() : WallCamera();
    std::normal_distribution<double> noise(0, kSigma);
    auto click = [&](Vec3 p) {
        const TDPoint q = cam.Project(p);
        return TDPoint{RoundTo4Decimals(q.x + noise(rng)), RoundTo4Decimals(q.y + noise(rng))};
    };
    std::vector<double> values, predicted;
    int covered = 0;
    for (int t = 0; t < kTrials; ++t) {
        TPlane plane;
        TDPoint corners[4];
        for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = corners[i] = click(kReference[i]);
        plane.Base.BasePoint[5] = plane.Base.BasePoint[1];
        plane.Base.BaseState = 1;
        TCrossData cross;
        if (c.corrected) {
            for (int i = 0; i < 4; ++i) cross.OtherBasePoint[i + 1] = click(kSide[i]);
            cross.OtherBasePoint[5] = cross.OtherBasePoint[1];
            cross.OtherBaseState = 1;
            cross.CrossLineSet = 1;
            cross.CrossLinePoint = click({0, 1500, 0});
        }
        if (!CalcuBasePoint(plane.Base, cross.OtherBasePoint)) continue;
        if (c.baseLines) {
            plane.Base.BaseLineW[1] = click({-1500, 1200, 0});
            plane.Base.BaseLineW[2] = click({2500, 1200, 0});
            plane.Base.BaseLineH[1] = click({2000, 1500, 0});
            plane.Base.BaseLineH[2] = click({2000, -500, 0});
            plane.Base.BaseLineWSet = plane.Base.BaseLineHSet = 1;
            ApplyBaseUnitRule(plane.Base);
        }
        CalcuUnitPoint(plane);
        const MeasureContext m{plane, cross, c.baseLines ? "4000" : "1000", c.baseLines ? "2000" : "1000"};
        double value = 0;
        if (c.IsArea()) {
            TSpace s;
            if (c.kind == Kind::Box) {
                // As the rectangle mode completes it: the other two corners where the
                // plane's vertical through one clicked corner meets the horizontal through the other.
                const TDPoint a = click(c.points[0]), b = click(c.points[1]);
                const TDPoint v1 = plane.Base.VanishPoint1, v2 = plane.Base.VanishPoint2;
                s.Points = {a, {a.x, b.y}, b, {b.x, a.y}};
                Inters(v1, a, v2, b, s.Points[1]);
                Inters(v1, b, v2, a, s.Points[3]);
            } else {
                for (const Vec3& p : c.points) s.Points.push_back(click(p));
            }
            s.Points.push_back(s.Points.front());
            s.Count = static_cast<int32_t>(s.Points.size());
            s.CorrectedPoints.assign(s.Points.size(), TDPoint{});
            s.SlantH = c.slantH;
            plane.SpaceList.push_back(s);
            plane.SpaceCount = 1;
            TSpaceValue v;
            CalcuSpace(m, 1, v);
            value = v.Area;
        } else {
            TDistance d;
            if (c.kind == Kind::OnCorners) {
                d.P1 = corners[0];
                d.P2 = corners[1];
            } else {
                d.P1 = click(c.points[0]);
                d.P2 = click(c.points[1]);
            }
            if (c.kind == Kind::Snapped) GetOrthPoint(m, d.P1, d.P2, d.P2);
            if (c.corrected) {
                d.CorrectionOn = 1;
                d.SidePoint = click({0, 1200, kDepth});
            }
            plane.DistanceList.push_back(d);
            plane.DistanceCount = 1;
            CalcuDistanceCorrection(plane, cross);
            TDistanceValue v;
            CalcuDistance(m, 1, v);
            value = v.Length;
        }
        const MeasureUncertainty u(m, kSigma);
        const double hw = c.IsArea() ? u.Space(1).Area : u.Distance(1).Length;
        values.push_back(value);
        predicted.push_back(hw);
        if (std::fabs(value - c.truth) <= hw) ++covered;
    }
    const double n = static_cast<double>(values.size());
    double mean = 0, meanPredicted = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        mean += values[i] / n;
        meanPredicted += predicted[i] / n;
    }
    double var = 0;
    for (double v : values) var += (v - mean) * (v - mean) / (n - 1);
    return {meanPredicted, kCoverageFactor95 * std::sqrt(var), covered / n};
}

}  // namespace

TEST(MeasureUncertainty, PredictedHalfWidthMatchesMonteCarloAgainstTheTruth) {
    const double wallArea = 0.8 * 0.6;
    using K = Kind;
    const std::vector<Case> cases = {
        {"wall, distance on the reference's top side", 0.5, {{500, 1000, 0}, {1500, 1000, 0}}, K::Distance, 0, false,
         1000},
        {"wall, distance inside the reference", 0.0, {{600, 300, 0}, {1400, 700, 0}}, K::Distance, 0, false,
         std::hypot(800.0, 400.0)},
        {"wall, distance 2 sizes to the right", 2.0, {{2500, 400, 0}, {3500, 600, 0}}, K::Distance, 0, false,
         std::hypot(1000.0, 200.0)},
        {"wall, distance 3.5 sizes to the left", 3.5, {{-3000, 200, 0}, {-2000, 900, 0}}, K::Distance, 0, false,
         std::hypot(1000.0, 700.0)},
        {"wall, distance 2 sizes up", 2.0, {{600, 2500, 0}, {1400, 2600, 0}}, K::Distance, 0, false,
         std::hypot(800.0, 100.0)},
        {"wall, area inside the reference", 0.0, {{600, 200, 0}, {1400, 200, 0}, {1400, 800, 0}, {600, 800, 0}},
         K::Area, 0, false, wallArea},
        {"wall, area 3 sizes to the left", 3.0, {{-2400, 200, 0}, {-1600, 200, 0}, {-1600, 800, 0}, {-2400, 800, 0}},
         K::Area, 0, false, wallArea},
        {"wall, area slanted 40 deg", 0.0, {{600, 200, 0}, {1400, 200, 0}, {1400, 800, 0}, {600, 800, 0}}, K::Area,
         40, false, wallArea / std::cos(40 * 3.14159265358979323846 / 180)},
        {"wall, distance 2 sizes right, base lines", 2.0, {{2500, 400, 0}, {3500, 600, 0}}, K::Distance, 0, false,
         std::hypot(1000.0, 200.0), true},
        {"box face 800 mm out, corrected", 1.0, {{1000, 500, kDepth}, {2200, 500, kDepth}}, K::Distance, 0, true, 1200},
        // A rectangle of two clicks: its other corners follow them.
        {"wall, box 2 x 1 m over the reference", 0.5, {{300, 200, 0}, {2300, 1200, 0}}, K::Box, 0, false, 2.0},
        {"wall, box 0.6 x 0.4 m inside", 0.0, {{700, 300, 0}, {1300, 700, 0}}, K::Box, 0, false, 0.24},
        // Close up the grid step is as wide as the clicks' spread.
        {"close, distance inside the reference", 0.0, {{600, 300, 0}, {1400, 700, 0}}, K::Distance, 0, false,
         std::hypot(800.0, 400.0), false, true},
        {"close, distance of 200 mm", 0.0, {{700, 300, 0}, {860, 420, 0}}, K::Distance, 0, false, 200, false, true},
        {"close, vertical 1 m snapped (SHIFT)", 1.1, {{2100, 0, 0}, {2100, 1000, 0}}, K::Snapped, 0, false, 1000,
         false, true},
        {"close, horizontal 1 m snapped (SHIFT)", 0.6, {{0, 1100, 0}, {1000, 1100, 0}}, K::Snapped, 0, false, 1000,
         false, true},
        {"close, box of 0.09 m2", 0.0, {{600, 100, 0}, {900, 400, 0}}, K::Box, 0, false, 0.09, false, true},
        {"close, area inside the reference", 0.0, {{600, 200, 0}, {1400, 200, 0}, {1400, 800, 0}, {600, 800, 0}},
         K::Area, 0, false, wallArea, false, true},
        {"close, distance on the reference's corners", 0.5, {}, K::OnCorners, 0, false, 1000, false, true},
    };
    std::mt19937 rng(18);
    std::printf("%-46s %9s %12s %12s %7s %9s\n", "scene", "sizes off", "predicted", "observed", "steps", "coverage");
    for (const Case& c : cases) {
        const Row r = Simulate(c, rng);
        const double steps = r.predicted / c.Step();
        std::printf("%-46s %9.1f %12.5g %12.5g %7.1f %8.1f%%\n", c.scene.c_str(), c.sizesAway, r.predicted, r.observed,
                    steps, 100 * r.coverage);
        // A value that is whole steps from the truth gets up to a step more than its spread.
        EXPECT_NEAR(r.predicted, r.observed, 0.2 * r.observed + c.Step()) << c.scene;
        EXPECT_GE(r.coverage, 0.93) << c.scene;
        // A ± of a few steps covers whole steps and so may cover more.
        if (steps >= 5) {
            EXPECT_LE(r.coverage, 0.97) << c.scene;
        }
    }
}
