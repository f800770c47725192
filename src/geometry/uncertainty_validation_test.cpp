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

struct Case {
    std::string scene;
    double sizesAway;          // item centre from the reference centre, in reference sizes
    std::vector<Vec3> points;  // a distance: two points; an area: the open outline
    bool area = false;
    double slantH = 0;
    bool corrected = false;    // on a face 800 mm in front of the wall, with the side wall
    double truth = 0;
    bool baseLines = false;    // measured against base lines W 4000 and H 2000 mm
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
    const Camera cam = WallCamera();
    std::normal_distribution<double> noise(0, kSigma);
    auto click = [&](Vec3 p) {
        const TDPoint q = cam.Project(p);
        return TDPoint{RoundTo4Decimals(q.x + noise(rng)), RoundTo4Decimals(q.y + noise(rng))};
    };
    std::vector<double> values, predicted;
    int covered = 0;
    for (int t = 0; t < kTrials; ++t) {
        TPlane plane;
        for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = click(kReference[i]);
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
        if (c.area) {
            TSpace s;
            for (const Vec3& p : c.points) s.Points.push_back(click(p));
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
            d.P1 = click(c.points[0]);
            d.P2 = click(c.points[1]);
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
        const double hw = c.area ? u.Space(1).Area : u.Distance(1).Length;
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
    const std::vector<Case> cases = {
        {"wall, distance on the reference's top side", 0.5, {{500, 1000, 0}, {1500, 1000, 0}}, false, 0, false, 1000},
        {"wall, distance inside the reference", 0.0, {{600, 300, 0}, {1400, 700, 0}}, false, 0, false,
         std::hypot(800.0, 400.0)},
        {"wall, distance 2 sizes to the right", 2.0, {{2500, 400, 0}, {3500, 600, 0}}, false, 0, false,
         std::hypot(1000.0, 200.0)},
        {"wall, distance 3.5 sizes to the left", 3.5, {{-3000, 200, 0}, {-2000, 900, 0}}, false, 0, false,
         std::hypot(1000.0, 700.0)},
        {"wall, distance 2 sizes up", 2.0, {{600, 2500, 0}, {1400, 2600, 0}}, false, 0, false,
         std::hypot(800.0, 100.0)},
        {"wall, area inside the reference", 0.0, {{600, 200, 0}, {1400, 200, 0}, {1400, 800, 0}, {600, 800, 0}}, true,
         0, false, wallArea},
        {"wall, area 3 sizes to the left", 3.0, {{-2400, 200, 0}, {-1600, 200, 0}, {-1600, 800, 0}, {-2400, 800, 0}},
         true, 0, false, wallArea},
        {"wall, area slanted 40 deg", 0.0, {{600, 200, 0}, {1400, 200, 0}, {1400, 800, 0}, {600, 800, 0}}, true, 40,
         false, wallArea / std::cos(40 * 3.14159265358979323846 / 180)},
        {"wall, distance 2 sizes right, base lines", 2.0, {{2500, 400, 0}, {3500, 600, 0}}, false, 0, false,
         std::hypot(1000.0, 200.0), true},
        {"box face 800 mm out, corrected", 1.0, {{1000, 500, kDepth}, {2200, 500, kDepth}}, false, 0, true, 1200},
    };
    std::mt19937 rng(18);
    std::printf("%-46s %9s %12s %12s %9s\n", "scene", "sizes off", "predicted", "observed", "coverage");
    for (const Case& c : cases) {
        const Row r = Simulate(c, rng);
        std::printf("%-46s %9.1f %12.5g %12.5g %8.1f%%\n", c.scene.c_str(), c.sizesAway, r.predicted, r.observed,
                    100 * r.coverage);
        EXPECT_NEAR(r.predicted / r.observed, 1.0, 0.2) << c.scene;
        EXPECT_GE(r.coverage, 0.93) << c.scene;
        EXPECT_LE(r.coverage, 0.97) << c.scene;
    }
}
