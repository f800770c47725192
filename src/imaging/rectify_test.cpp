// The rectified picture of a synthetic wall: a checkerboard of 100 mm squares photographed
// at an angle by a pinhole camera. Re-projected onto the plane, its squares must be square
// and 100 mm to within a pixel everywhere, and the DXF drawing placed by the world file
// must lie on the overlays drawn into the picture.
#include "imaging/rectify.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "document/document.h"
#include "geometry/lens_model.h"
#include "geometry/test_scene.h"
#include "output/dxf_export.h"
#include "output/dxf_test_support.h"

namespace vmd {
namespace {

using testing_support::Camera;
using testing_support::Homography;
using testing_support::Vec3;

constexpr int kWidth = 1600, kHeight = 1200;
constexpr int kDark = 30, kLight = 220;

// The photo is made once for all tests of the wall: the camera's view of every pixel.
class CheckerWall : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // From the front left and a little above, looking at the wall's centre.
        const Camera camera = Camera::LookAt({-1600, 500, 3000}, {0, 0, 0}, 1500, kWidth / 2.0, kHeight / 2.0);
        const std::array<TDPoint, 4> wall = {TDPoint{-500, 500}, {500, 500}, {500, -500}, {-500, -500}};
        for (size_t i = 0; i < 4; ++i) corners[i] = camera.Project(Vec3{wall[i].x, wall[i].y, 0});
        distanceEnds[0] = camera.Project({-300, -250, 0});
        distanceEnds[1] = camera.Project({350, 250, 0});
        const Homography wallFromPicture(corners, wall);
        double h[9];
        for (int k = 0; k < 3; ++k) {  // the map's rows, read off the images of (0,0), (1,0), (0,1)
            const auto o = wallFromPicture.Apply({0, 0}), ex = wallFromPicture.Apply({1, 0}),
                       ey = wallFromPicture.Apply({0, 1});
            h[3 * k] = static_cast<double>(ex[k] - o[k]);
            h[3 * k + 1] = static_cast<double>(ey[k] - o[k]);
            h[3 * k + 2] = static_cast<double>(o[k]);
        }
        photo = new QImage(kWidth, kHeight, QImage::Format_RGB888);
        // 3 x 3 samples a pixel: the edges are grey in proportion, as a camera sees them.
        for (int row = 0; row < kHeight; ++row) {
            uchar* line = photo->scanLine(row);
            for (int col = 0; col < kWidth; ++col) {
                int light = 0;
                for (int sy = 0; sy < 3; ++sy)
                    for (int sx = 0; sx < 3; ++sx) {
                        const double px = col + (sx + 0.5) / 3, py = row + (sy + 0.5) / 3;
                        const double w = h[6] * px + h[7] * py + h[8];
                        const double x = (h[0] * px + h[1] * py + h[2]) / w, y = (h[3] * px + h[4] * py + h[5]) / w;
                        light += (static_cast<long>(std::floor(x / 100)) + static_cast<long>(std::floor(y / 100))) & 1;
                    }
                const int v = kDark + (kLight - kDark) * light / 9;
                line[3 * col] = line[3 * col + 1] = line[3 * col + 2] = static_cast<uchar>(v);
            }
        }
    }
    static void TearDownTestSuite() { delete photo; }

    void SetUp() override {
        doc.WidthText = "1000";
        doc.HeightText = "1000";
        const TDPoint reference[5] = {{}, corners[0], corners[1], corners[2], corners[3]};
        ASSERT_TRUE(doc.SetReferenceRectangle(reference));
        // A distance across the wall, from (-300, -250) to (350, 250) on it.
        doc.AddDistance(distanceEnds[0], distanceEnds[1], false);
    }

    static inline QImage* photo = nullptr;
    static inline std::array<TDPoint, 4> corners;
    static inline TDPoint distanceEnds[2];
    Document doc;
};

int Luma(const QImage& image, int col, int row) { return image.constScanLine(row)[3 * col + 1]; }

// Where the brightness crosses the middle between dark and light along a line of pixels,
// to a fraction of a pixel, in pixel-centre coordinates.
std::vector<double> Crossings(const std::vector<int>& values) {
    const double middle = (kDark + kLight) / 2.0;
    std::vector<double> out;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        const double a = values[i] - middle, b = values[i + 1] - middle;
        if ((a < 0) != (b < 0)) out.push_back(static_cast<double>(i) + a / (a - b));
    }
    return out;
}

// Every crossing must be on a multiple of 100 mm, and every multiple of 100 mm inside the
// line must have its crossing.
void ExpectSquaresOf100(const std::vector<double>& crossings, double planeAtFirst, double step, const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<double> positions;
    for (double c : crossings) {
        const double mm = planeAtFirst + c * step;
        positions.push_back(mm);
        EXPECT_NEAR(mm, std::round(mm / 100) * 100, std::fabs(step)) << "crossing at " << c << " px";
    }
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_NEAR(std::fabs(positions[i] - positions[i - 1]), 100, std::fabs(step)) << "square " << i;
}

TEST_F(CheckerWall, SquaresAreSquareAnd100MmEverywhere) {
    const auto map = PictureFromPlane(doc.measure());
    ASSERT_TRUE(map);
    const RectifyFrame frame{2, -900, 700, 900, 700};  // x -900..900, y -700..700 at 2 mm a pixel
    const QImage out = RectifyPicture(*photo, *map, frame);
    ASSERT_EQ(out.width(), 900);
    ASSERT_EQ(out.height(), 700);
    // Along every row through the middle of a row of squares, and every such column.
    int lines = 0;
    for (double y = -650; y < 700; y += 100) {
        const int row = static_cast<int>(std::lround((frame.top - y) / frame.mmPerPixel - 0.5));
        std::vector<int> values;
        for (int col = 0; col < out.width(); ++col) values.push_back(Luma(out, col, row));
        const auto c = Crossings(values);
        EXPECT_EQ(c.size(), 17u) << "y " << y << ": -800 .. 800 mm";
        ExpectSquaresOf100(c, frame.left + frame.mmPerPixel / 2, frame.mmPerPixel, "row at y " + std::to_string(y));
        ++lines;
    }
    for (double x = -850; x < 900; x += 100) {
        const int col = static_cast<int>(std::lround((x - frame.left) / frame.mmPerPixel - 0.5));
        std::vector<int> values;
        for (int row = 0; row < out.height(); ++row) values.push_back(Luma(out, col, row));
        const auto c = Crossings(values);
        EXPECT_EQ(c.size(), 13u) << "x " << x << ": 600 .. -600 mm";
        ExpectSquaresOf100(c, frame.top - frame.mmPerPixel / 2, -frame.mmPerPixel, "column at x " + std::to_string(x));
        ++lines;
    }
    EXPECT_EQ(lines, 14 + 18);
    if (const char* keep = std::getenv("VMD_RECTIFY_SHOTS_DIR")) {  // a folder to leave them in, for a look
        photo->save(QString::fromLocal8Bit(keep) + QStringLiteral("/checker-photo.png"));
        out.save(QString::fromLocal8Bit(keep) + QStringLiteral("/checker-rectified.png"));
    }
}

// How far the worst dark-light crossing along the middle rows and columns of squares lies
// from a multiple of 100 mm, and how many crossings there are.
struct SquareFit {
    double worstMm = 0;
    size_t crossings = 0;
};

SquareFit FitSquares(const QImage& out, const RectifyFrame& frame) {
    SquareFit fit;
    const auto take = [&](const std::vector<int>& values, double planeAtFirst, double step) {
        for (double c : Crossings(values)) {
            const double mm = planeAtFirst + c * step;
            fit.worstMm = std::max(fit.worstMm, std::fabs(mm - std::round(mm / 100) * 100));
            ++fit.crossings;
        }
    };
    for (double y = -650; y < 700; y += 100) {
        const int row = static_cast<int>(std::lround((frame.top - y) / frame.mmPerPixel - 0.5));
        std::vector<int> values;
        for (int col = 0; col < out.width(); ++col) values.push_back(Luma(out, col, row));
        take(values, frame.left + frame.mmPerPixel / 2, frame.mmPerPixel);
    }
    for (double x = -850; x < 900; x += 100) {
        const int col = static_cast<int>(std::lround((x - frame.left) / frame.mmPerPixel - 0.5));
        std::vector<int> values;
        for (int row = 0; row < out.height(); ++row) values.push_back(Luma(out, col, row));
        take(values, frame.top - frame.mmPerPixel / 2, -frame.mmPerPixel);
    }
    return fit;
}

// The photo a barrel lens makes of the same wall: each pixel shows what the pinhole camera
// saw at the pixel's undistorted point.
QImage ThroughLens(const QImage& pinhole, const LensProfile& lens) {
    cv::Mat mapX(pinhole.height(), pinhole.width(), CV_32FC1), mapY(pinhole.height(), pinhole.width(), CV_32FC1);
    for (int row = 0; row < pinhole.height(); ++row)
        for (int col = 0; col < pinhole.width(); ++col) {
            const auto ideal = UndistortPoint(lens, {col + 0.5, row + 0.5});
            mapX.at<float>(row, col) = ideal ? static_cast<float>(ideal->x - 0.5) : -1e6f;
            mapY.at<float>(row, col) = ideal ? static_cast<float>(ideal->y - 0.5) : -1e6f;
        }
    QImage bent(pinhole.size(), QImage::Format_RGB888);
    const cv::Mat src(pinhole.height(), pinhole.width(), CV_8UC3, const_cast<uchar*>(pinhole.constBits()),
                      static_cast<size_t>(pinhole.bytesPerLine()));
    cv::Mat dst(bent.height(), bent.width(), CV_8UC3, bent.bits(), static_cast<size_t>(bent.bytesPerLine()));
    cv::remap(src, dst, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
    return bent;
}

// With the lens applied the clicks are undistorted for measuring, and the picture must be
// re-projected through the lens too: otherwise its squares bend away from the 100 mm the
// measurements (and the DXF placed by the world file) have.
TEST_F(CheckerWall, ThroughTheLensTheSquaresAreSquareAgain) {
    const LensProfile lens{"Maker", "Cam", kWidth, kHeight, 1500, 1500, 800, 600, -0.15, 0.03, 0, 0, 0};
    const QImage bent = ThroughLens(*photo, lens);
    Document bentDoc;
    bentDoc.WidthText = "1000";
    bentDoc.HeightText = "1000";
    TDPoint reference[5] = {};
    for (size_t i = 0; i < 4; ++i) reference[i + 1] = DistortPoint(lens, corners[i]);
    ASSERT_TRUE(bentDoc.SetReferenceRectangle(reference));
    bentDoc.Lens.Choice = LensUse::Applied;
    bentDoc.Lens.Profile = lens;
    const RectifyFrame frame{2, -900, 700, 900, 700};

    const MeasureContext m = bentDoc.measure();
    const auto map = PictureFromPlane(m);
    ASSERT_TRUE(map && m.lens);
    const SquareFit corrected = FitSquares(RectifyPicture(bent, *map, frame, m.lens), frame);
    EXPECT_LT(corrected.worstMm, frame.mmPerPixel);
    EXPECT_GE(corrected.crossings, 14u * 17u + 18u * 13u - 8u) << "the frame is covered, corners aside";

    const MeasureContext clicked = bentDoc.asClicked();
    const SquareFit uncorrected = FitSquares(RectifyPicture(bent, *PictureFromPlane(clicked), frame), frame);
    EXPECT_GT(uncorrected.worstMm, 3 * frame.mmPerPixel) << "the bend the lens puts in must show without it";
}

// The DXF's line, placed by the world file, runs along the line drawn into the picture.
TEST_F(CheckerWall, TheDxfPlacedByTheWorldFileLiesOnTheDrawnOverlays) {
    const MeasureContext m = doc.measure();
    const auto map = PictureFromPlane(m);
    ASSERT_TRUE(map);
    const RectifyFrame frame{1.5, -700, 600, 933, 800};
    QImage out = RectifyPicture(*photo, *map, frame);
    RectifyOverlay colours;
    colours.distance = QColor(255, 0, 0);
    DrawRectifiedOverlay(out, frame, m, colours);

    std::istringstream world(WorldFileText(frame));
    double a, d, b, e, c, f;
    world >> a >> d >> b >> e >> c >> f;
    const auto line = dxf_test::OfType(dxf_test::Section(DxfExportBytes(m), "ENTITIES"), "LINE").at(0);
    const TDPoint p1 = line.point(10), p2 = line.point(11);
    EXPECT_NEAR(p1.x, -300, 1);
    EXPECT_NEAR(p2.y, 250, 1);
    for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        const double x = p1.x + t * (p2.x - p1.x), y = p1.y + t * (p2.y - p1.y);
        // The world file gives the centre of pixel (col, row) as (c + col a, f + row e).
        const int col = static_cast<int>(std::lround((x - c) / a)), row = static_cast<int>(std::lround((y - f) / e));
        const uchar* px = out.constScanLine(row) + 3 * col;
        EXPECT_GT(px[0], 200) << "red at t " << t;
        EXPECT_LT(px[1], 60) << "red at t " << t;
    }
}

TEST(RectifyFiles, PictureAndWorldFileSideBySide) {
    QTemporaryDir dir;
    const RectifyFrame frame{2.5, -100, 50, 80, 40};
    QImage image(80, 40, QImage::Format_RGB888);
    image.fill(Qt::gray);
    for (const char* name : {"front.png", "front.JPG", "front.jpeg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        ASSERT_TRUE(SaveRectified(image, frame, path, &error)) << error.toStdString();
        const QImage back(path);
        EXPECT_EQ(back.size(), QSize(80, 40));
        EXPECT_EQ(back.dotsPerMeterX(), 400) << "2.5 mm a pixel";
        QFile worldFile(WorldFilePath(path));
        ASSERT_TRUE(worldFile.open(QIODevice::ReadOnly)) << WorldFilePath(path).toStdString();
        EXPECT_EQ(worldFile.readAll().toStdString(), WorldFileText(frame));
    }
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("front.png"))).text(QStringLiteral("mm per pixel")), "2.5");
    EXPECT_EQ(WorldFilePath(QStringLiteral("/a/b.c/front.png")), QStringLiteral("/a/b.c/front.pgw"));
    EXPECT_EQ(WorldFilePath(QStringLiteral("/a/front.jpeg")), QStringLiteral("/a/front.jgw"));
    EXPECT_EQ(WorldFilePath(QStringLiteral("/a/front.bmp")), QString());
    QString error;
    EXPECT_FALSE(SaveRectified(image, frame, dir.filePath(QStringLiteral("front.bmp")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("PNG"))) << error.toStdString();
    EXPECT_FALSE(SaveRectified(image, frame, dir.filePath(QStringLiteral("none/front.png")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none/front.png"))) << error.toStdString();
}

}  // namespace
}  // namespace vmd
