// The whole lens correction on a virtual camera: chessboard photos through a lens with
// barrel distortion give back its profile, and lengths measured near the picture's edges
// through that profile come out right where the uncorrected ones are a few percent off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "document/document.h"
#include "geometry/lens_model.h"
#include "geometry/measure.h"
#include "imaging/lens_calibration.h"
#include "imaging/test_lens_scene.h"

namespace vmd {
namespace {

using namespace testing_lens;

// One calibration for all tests of the file: rendering the photos is the slow part.
const CalibrationResult& Calibrated() {
    static const CalibrationResult result = [] {
        const LensProfile camera = VirtualCamera();
        std::vector<QImage> photos;
        for (const Pose& view : ChessboardViews()) photos.push_back(ChessboardPhoto(camera, view));
        std::string why;
        const std::optional<CalibrationResult> r = CalibrateLensFromImages(photos, ChessboardSpec{9, 6, 25}, {}, &why);
        EXPECT_TRUE(r) << why;
        return r.value_or(CalibrationResult{});
    }();
    return result;
}

TEST(LensValidation, ChessboardPhotosGiveBackTheCamerasProfile) {
    const LensProfile truth = VirtualCamera();
    const CalibrationResult& r = Calibrated();
    for (const QString& unused : r.Unused) ADD_FAILURE() << unused.toStdString();
    EXPECT_EQ(r.PhotosUsed, 12);
    const LensProfile& p = r.Profile;
    std::printf("calibrated: fx %.2f fy %.2f cx %.2f cy %.2f k1 %.5f k2 %.5f p1 %.6f p2 %.6f k3 %.5f rms %.4f px\n",
                p.fx, p.fy, p.cx, p.cy, p.k1, p.k2, p.p1, p.p2, p.k3, p.ReprojectionError);
    EXPECT_LT(p.ReprojectionError, 0.2);
    EXPECT_NEAR(p.fx, truth.fx, truth.fx * 0.005);
    EXPECT_NEAR(p.fy, truth.fy, truth.fy * 0.005);
    EXPECT_NEAR(p.cx, truth.cx, 3);
    EXPECT_NEAR(p.cy, truth.cy, 3);
    EXPECT_NEAR(p.k1, truth.k1, 0.003);
    EXPECT_NEAR(p.k2, truth.k2, 0.01);
    // What matters for measuring: the profile undistorts every point of the picture to
    // where the true one does, to a fraction of a pixel.
    double worst = 0;
    for (int v = 0; v < truth.Height; v += 50)
        for (int u = 0; u < truth.Width; u += 50) {
            const TDPoint a = *UndistortPoint(truth, {double(u), double(v)});
            const TDPoint b = *UndistortPoint(p, {double(u), double(v)});
            worst = std::max(worst, std::hypot(a.x - b.x, a.y - b.y));
        }
    std::printf("largest difference of the undistorted points from the truth: %.3f px\n", worst);
    EXPECT_LT(worst, 0.5);
}

// A wall 5 m in front of the camera, turned 12 degrees, with a 1000 x 800 mm reference
// rectangle in the middle of the picture and lengths out to its edges and corners.
struct WallLength {
    const char* name;
    double x1, y1, x2, y2;  // mm on the wall
};

const WallLength kWallLengths[] = {
    {"top edge, across", -1700, 1450, 1500, 1450},
    {"bottom edge, across", -1700, -1450, 1500, -1450},
    {"left edge, up", -1800, -1350, -1800, 1350},
    {"right edge, up", 1650, -1350, 1650, 1350},
    {"corner to corner", -1700, 1400, 1500, -1400},
    {"middle, across", -600, 0, 600, 0},
};

Pose WallPose() { return PoseOf(0, 12, {0, 0, 5000}); }

// The document of the wall photo: clicks where the photo shows the points.
Document WallDocument(const LensProfile& camera, const WallLength& l) {
    const Pose pose = WallPose();
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "800";
    // Corners top left, top right, bottom right, bottom left as the screen shows them (y down).
    const double corners[4][2] = {{-500, -400}, {500, -400}, {500, 400}, {-500, 400}};
    TDPoint c[5];
    for (int i = 0; i < 4; ++i) c[i + 1] = Photographed(camera, pose, corners[i][0], corners[i][1]);
    EXPECT_TRUE(doc.SetReferenceRectangle(c));
    doc.AddDistance(Photographed(camera, pose, l.x1, -l.y1), Photographed(camera, pose, l.x2, -l.y2), false);
    return doc;
}

double RelativeError(const Document& doc, const WallLength& l) {
    TDistanceValue v;
    CalcuDistance(doc.measure(), 1, v);
    const double truth = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    return std::fabs(v.Length - truth) / truth;
}

TEST(LensValidation, LengthsNearTheEdgesComeOutRightThroughTheCalibratedProfile) {
    const LensProfile camera = VirtualCamera();
    const LensProfile calibrated = Calibrated().Profile;
    ASSERT_TRUE(UsableProfile(calibrated));
    double worstWithout = 0;
    std::printf("%-22s %12s %12s %12s\n", "length", "uncorrected", "true lens", "calibrated");
    for (const WallLength& l : kWallLengths) {
        Document doc = WallDocument(camera, l);
        // The points must lie on the photo for the check to mean anything.
        for (const TDPoint& p : {doc.Plane.DistanceList[1].P1, doc.Plane.DistanceList[1].P2}) {
            EXPECT_GE(p.x, 0) << l.name;
            EXPECT_LT(p.x, camera.Width) << l.name;
            EXPECT_GE(p.y, 0) << l.name;
            EXPECT_LT(p.y, camera.Height) << l.name;
        }
        const double without = RelativeError(doc, l);
        doc.Lens = LensUse{LensUse::Applied, camera};
        const double withTrue = RelativeError(doc, l);
        doc.Lens = LensUse{LensUse::Applied, calibrated};
        const double withCalibrated = RelativeError(doc, l);
        std::printf("%-22s %11.3f%% %11.3f%% %11.3f%%\n", l.name, 100 * without, 100 * withTrue,
                    100 * withCalibrated);
        worstWithout = std::max(worstWithout, without);
        EXPECT_LE(withTrue, 0.0005) << l.name;  // the grid's steps remain
        EXPECT_LE(withCalibrated, 0.003) << l.name;
    }
    EXPECT_GT(worstWithout, 0.015);
}

}  // namespace
}  // namespace vmd
