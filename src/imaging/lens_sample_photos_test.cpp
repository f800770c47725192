// A real camera: the chessboard photos that come with OpenCV's documentation (Debian's
// opencv-doc, left01.jpg ... left14.jpg, 640 x 480, 9 x 6 inner corners) and the profile
// OpenCV's own calibration sample made from them. Skipped where the package is not
// installed; VMD_OPENCV_SAMPLES names another folder holding the same files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include "document/atomic_file.h"
#include "document/lens_file.h"
#include "geometry/lens_model.h"
#include "imaging/lens_calibration.h"

namespace vmd {
namespace {

QString SampleFolder() {
    const char* given = std::getenv("VMD_OPENCV_SAMPLES");
    return given && *given ? QString::fromLocal8Bit(given) : QStringLiteral("/usr/share/doc/opencv-doc/examples/data");
}

TEST(LensSamplePhotos, CalibrationAgreesWithOpenCvsOwnProfileOfThem) {
    const QDir folder(SampleFolder());
    const QStringList names = folder.entryList({QStringLiteral("left[0-9][0-9].jpg")}, QDir::Files, QDir::Name);
    if (names.size() < 10) GTEST_SKIP() << "OpenCV's sample photos are not in " << folder.path().toStdString();
    std::vector<QString> photos;
    for (const QString& n : names) photos.push_back(folder.filePath(n));
    std::string why;
    // A real wide lens: k3 too, as OpenCV's sample fitted it.
    const std::optional<CalibrationResult> r = CalibrateLens(photos, ChessboardSpec{9, 6, 25}, {}, &why, true);
    ASSERT_TRUE(r) << why;
    const LensProfile& p = r->Profile;
    std::printf("left*.jpg: %d of %zu photos, rms %.3f px, fx %.1f fy %.1f cx %.1f cy %.1f k1 %.4f k2 %.4f k3 %.4f\n",
                r->PhotosUsed, photos.size(), p.ReprojectionError, p.fx, p.fy, p.cx, p.cy, p.k1, p.k2, p.k3);
    EXPECT_GE(r->PhotosUsed, static_cast<int>(photos.size()) - 1);
    EXPECT_LT(p.ReprojectionError, 0.3);
    EXPECT_EQ(p.Width, 640);
    EXPECT_EQ(p.Height, 480);

    // OpenCV's calibration sample's result for the same photos, read by our reader.
    const std::optional<std::string> text =
        ReadWholeFile(folder.filePath(QStringLiteral("left_intrinsics.yml")).toStdString(), kMaxLensFileBytes);
    if (!text) GTEST_SKIP() << "no left_intrinsics.yml beside the photos";
    std::string decodeWhy;
    const std::optional<LensProfile> reference = DecodeLensProfile(*text, &decodeWhy);
    ASSERT_TRUE(reference) << decodeWhy;
    // The two fits differ in their free parameters (the sample holds fx = fy), so their
    // undistorted pictures differ by a projective change, which the reference rectangle
    // takes up anyway: what must agree is how straight they make the picture. The points of
    // one, mapped onto the other's by the best homography, must lie on them, over the middle
    // of the picture where the photos show the board. (The corners, which no photo's board
    // reaches, each fit extrapolates its own way: 3.5 pixels apart there.)
    std::vector<cv::Point2d> ours, theirs;
    for (int v = 80; v <= 400; v += 40)
        for (int u = 120; u <= 520; u += 40) {
            const TDPoint a = *UndistortPoint(p, {double(u), double(v)});
            const TDPoint b = *UndistortPoint(*reference, {double(u), double(v)});
            ours.emplace_back(a.x, a.y);
            theirs.emplace_back(b.x, b.y);
        }
    const cv::Mat h = cv::findHomography(ours, theirs, 0);
    ASSERT_FALSE(h.empty());
    std::vector<cv::Point2d> mapped;
    cv::perspectiveTransform(ours, mapped, h);
    double worst = 0;
    for (size_t i = 0; i < mapped.size(); ++i) worst = std::max(worst, cv::norm(mapped[i] - theirs[i]));
    std::printf("largest difference from OpenCV's sample profile: %.2f px\n", worst);
    EXPECT_LT(worst, 0.5);
}

}  // namespace
}  // namespace vmd
