// The lens model of the geometry against OpenCV's own: the same distortion, the same
// undistortion (OpenCV run to convergence), and profile files both can read.
#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>
#include <opencv2/core/persistence.hpp>
#include <vector>

#include "document/lens_file.h"
#include "geometry/lens_model.h"
#include "geometry/test_phone_lens.h"

namespace vmd {
namespace {

using testing_support::PhoneLens;

// Row-major with zero skew: fx and fy on the diagonal, the principal point cx, cy in the last
// column.
cv::Mat CameraMatrix(const LensProfile& p) { return (cv::Mat_<double>(3, 3) << p.fx, 0, p.cx, 0, p.fy, p.cy, 0, 0, 1); }
// OpenCV fixes this order: the tangential p1 and p2 stand between k2 and k3, so listing k3 third
// would feed it in as p1.
cv::Mat Coefficients(const LensProfile& p) { return (cv::Mat_<double>(1, 5) << p.k1, p.k2, p.p1, p.p2, p.k3); }

// 11 x 11 points from pixel 0 to the last one inclusive, so the corners, where distortion is
// strongest, are covered: at a width of 4000, i = 1 gives 399.9 and i = 10 gives 3999.
std::vector<cv::Point2d> Grid(const LensProfile& p) {
    std::vector<cv::Point2d> points;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) points.emplace_back(i * (p.Width - 1) / 10.0, j * (p.Height - 1) / 10.0);
    return points;
}

TEST(LensModelAgainstOpenCv, DistortsAsProjectPoints) {
    const LensProfile lens = PhoneLens();
    std::vector<cv::Point3d> rays;
    const std::vector<cv::Point2d> ideal = Grid(lens);
    // Each pixel becomes a ray at depth 1. With no rotation or translation, projectPoints would
    // bring it back to the same pixel if the coefficients were zero, so what it adds is the
    // distortion alone.
    for (const cv::Point2d& q : ideal) rays.emplace_back((q.x - lens.cx) / lens.fx, (q.y - lens.cy) / lens.fy, 1);
    std::vector<cv::Point2d> projected;
    cv::projectPoints(rays, cv::Vec3d(0, 0, 0), cv::Vec3d(0, 0, 0), CameraMatrix(lens), Coefficients(lens), projected);
    for (size_t i = 0; i < ideal.size(); ++i) {
        const TDPoint d = DistortPoint(lens, {ideal[i].x, ideal[i].y});
        EXPECT_NEAR(d.x, projected[i].x, 1e-8);
        EXPECT_NEAR(d.y, projected[i].y, 1e-8);
    }
}

TEST(LensModelAgainstOpenCv, UndistortsAsUndistortPointsRunToConvergence) {
    const LensProfile lens = PhoneLens();
    const std::vector<cv::Point2d> clicked = Grid(lens);
    std::vector<cv::Point2d> opencv;
    const cv::Mat k = CameraMatrix(lens);
    // The last k puts the result back into pixels; without it, OpenCV returns normalised
    // coordinates that could not be compared with UndistortPoint.
    cv::undistortPoints(clicked, opencv, k, Coefficients(lens), cv::noArray(), k,
                        cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 1000, 1e-14));
    for (size_t i = 0; i < clicked.size(); ++i) {
        const std::optional<TDPoint> u = UndistortPoint(lens, {clicked[i].x, clicked[i].y});
        ASSERT_TRUE(u);
        EXPECT_NEAR(u->x, opencv[i].x, 1e-4) << i;
        EXPECT_NEAR(u->y, opencv[i].y, 1e-4) << i;
    }
}

TEST(LensModelAgainstOpenCv, ProfileFilesAreReadAlikeBothWays) {
    const LensProfile lens = PhoneLens();
    // With MEMORY set, the first argument is the YAML text itself and not a file name.
    cv::FileStorage ours(EncodeLensProfile(lens), cv::FileStorage::READ | cv::FileStorage::MEMORY);
    ASSERT_TRUE(ours.isOpened());
    cv::Mat k, d;
    ours["camera_matrix"] >> k;
    ours["distortion_coefficients"] >> d;
    // A norm of exactly 0 demands that the numbers written as text come back as the same doubles,
    // digit for digit.
    EXPECT_EQ(cv::norm(k, CameraMatrix(lens)), 0);
    EXPECT_EQ(cv::norm(d, Coefficients(lens)), 0);
    EXPECT_EQ(static_cast<std::string>(ours["camera_model"]), "Phone 1");
    EXPECT_EQ(static_cast<int>(ours["image_width"]), 4000);

    // When writing to memory, the name only picks the format by its extension; no file is created.
    cv::FileStorage theirs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    theirs << "image_width" << lens.Width << "image_height" << lens.Height;
    theirs << "camera_make" << lens.Make << "camera_model" << lens.Model;
    theirs << "camera_matrix" << CameraMatrix(lens) << "distortion_coefficients" << Coefficients(lens);
    theirs << "avg_reprojection_error" << 0.0;
    std::string why;
    const std::optional<LensProfile> read = DecodeLensProfile(theirs.releaseAndGetString(), &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, lens);
}

}  // namespace
}  // namespace vmd
