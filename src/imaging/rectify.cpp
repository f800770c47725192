/*
 * Warps a photo onto the measuring plane, draws measurements over the result and writes the image
 * with its world file. The pixel grid comes from the RectifyFrame: the warp, the overlay drawing
 * and the world file all take their scale and origin from it, so the same frame must go to each
 * step. Matrices are composed from output pixel to plane to picture, and the resampling looks up a
 * source position for each output pixel. Overlays are painted into the pixels, so they have to be
 * drawn before the image is saved.
 */
#include "imaging/rectify.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>
#include <opencv2/imgproc.hpp>

#include "document/atomic_file.h"
#include "document/write_failure_reason.h"
#include "geometry/calibration.h"
#include "geometry/lens_model.h"

namespace vmd {

namespace {

// Rows warped at a time: OpenCV's temporaries for one band stay a few megabytes.
constexpr int kBandRows = 256;

using Matrix = std::array<double, 9>;

// Row-major 3 x 3 product. The result applies `b` first and `a` second, so chains read right to
// left.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            double sum = 0;
            for (int j = 0; j < 3; ++j) sum += a[static_cast<size_t>(r * 3 + j)] * b[static_cast<size_t>(j * 3 + k)];
            c[static_cast<size_t>(r * 3 + k)] = sum;
        }
    return c;
}

// Output pixel (col, row) of the band starting at `firstRow` to its centre on the plane.
Matrix PlaneFromBand(const RectifyFrame& f, int firstRow) {
    // Rows count downwards while plane y grows upwards, hence the negative y scale. At 2 mm a
    // pixel, left -900, top 700 and firstRow 256, band pixel (0, 0) has its centre at x = -900 + 1
    // = -899 and y = 700 - 2 * 256.5 = 187.
    const double s = f.mmPerPixel;
    return {s, 0, f.left + s / 2, 0, -s, f.top - s * (firstRow + 0.5), 0, 0, 1};
}

// Picture edge coordinates (pixel i spans [i, i + 1)) to OpenCV's, whose pixel i is
// centred on i.
const Matrix kOpenCvFromPicture = {1, 0, -0.5, 0, 1, -0.5, 0, 0, 1};

// Blanks the pixels of the band whose plane point lies on the far side of the photo's
// horizon: the projective map sends them into the photo too, mirrored, and they would
// show a ghost of the wall where the sky is.
void BlankBeyondHorizon(cv::Mat& band, const Matrix& pictureFromBand, double visibleSign) {
    const double a = pictureFromBand[6], b = pictureFromBand[7], c = pictureFromBand[8];
    for (int row = 0; row < band.rows; ++row) {
        uchar* p = band.ptr<uchar>(row);
        for (int col = 0; col < band.cols; ++col) {
            // The divisor of the projective map changes sign at the horizon. Zero, the horizon
            // itself, fails this test as well and is blanked.
            if ((a * col + b * row + c) * visibleSign > 0) continue;
            p[3 * col] = p[3 * col + 1] = p[3 * col + 2] = 255;
        }
    }
}

// OpenCV's source coordinates of every pixel of the band through the lens: the plane
// point to its undistorted picture point, then to where the lens put that in the photo.
// Points beyond the horizon or the lens's fold (OneToOneRadius) get a place outside the
// photo (white).
void LensMaps(const Matrix& h, const LensProfile& lens, double fold, double visibleSign, cv::Mat& mapX, cv::Mat& mapY) {
    constexpr float kOutside = -1e6f;
    for (int row = 0; row < mapX.rows; ++row) {
        auto* xs = mapX.ptr<float>(row);
        auto* ys = mapY.ptr<float>(row);
        for (int col = 0; col < mapX.cols; ++col) {
            // `h` leads to picture edge coordinates, not OpenCV's, because the lens model works in
            // those; the half pixel comes off only after the distortion.
            const double w = h[6] * col + h[7] * row + h[8];
            const TDPoint ideal{(h[0] * col + h[1] * row + h[2]) / w, (h[3] * col + h[4] * row + h[5]) / w};
            const double nx = (ideal.x - lens.cx) / lens.fx, ny = (ideal.y - lens.cy) / lens.fy;
            // Both tests are written negated so that a NaN counts as outside. The division by `w`
            // above may already have given infinity or NaN when `w` is 0, but such a pixel is
            // dropped here before the values are used.
            if (!(w * visibleSign > 0) || !(std::hypot(nx, ny) < fold)) {
                xs[col] = ys[col] = kOutside;
                continue;
            }
            const TDPoint photo = DistortPoint(lens, ideal);
            xs[col] = static_cast<float>(photo.x - 0.5);  // OpenCV centres pixel i on i
            ys[col] = static_cast<float>(photo.y - 0.5);
        }
    }
}

// Inverse of the frame's mapping, in edge coordinates as QPainter uses them, so there is no
// half-pixel shift. At 2 mm a pixel, left -900 and top 700, the plane point (0, 0) lands on (450,
// 350).
QPointF Pixel(const RectifyFrame& f, TDPoint real) {
    return {(real.x - f.left) / f.mmPerPixel, (f.top - real.y) / f.mmPerPixel};
}

TDPoint Real(const MeasureContext& m, TDPoint p) {
    TDPoint r;
    PlaneFromImage(m.plane, m.wText, m.hText, p, r);
    return r;
}

bool Finite(TDPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// `error` may be null. The two-argument arg() fills both places in one pass, so a "%2" inside the
// path is not replaced by the reason.
void Fail(const QString& path, const QString& reason, QString* error) {
    if (error) *error = QStringLiteral("画像ファイル '%1' を保存できませんでした。\n%2").arg(path, reason);
}

}  // namespace

QImage RectifyPicture(const QImage& source, const std::array<double, 9>& pictureFromPlane, const RectifyFrame& frame,
                      const LensProfile* lens, const ProgressCallback& progress) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    QImage out(frame.width, frame.height, QImage::Format_RGB888);
    // A null source and a frame without area end here too, not only a failed allocation.
    if (rgb.isNull() || out.isNull()) throw std::bad_alloc();
    // A view of the pixels of `rgb`, which must outlive it. The const_cast is only to satisfy the
    // constructor, as `src` is just read. The row step is passed because QImage may pad its rows.
    const cv::Mat src(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                      static_cast<size_t>(rgb.bytesPerLine()));
    // The side of the horizon the measurement base is on: its centre, plane (0, 0).
    const double visibleSign = pictureFromPlane[8] < 0 ? -1 : 1;
    const Matrix toPicture = Multiply(kOpenCvFromPicture, pictureFromPlane);
    const double fold = lens ? OneToOneRadius(*lens) : 0;
    for (int first = 0; first < frame.height; first += kBandRows) {
        // The last band may be shorter: 700 rows give 256, 256 and 188, with progress reported as
        // 36, 73 and 100.
        const int rows = std::min(kBandRows, frame.height - first);
        // The band is a window onto the rows of `out`. Its size and type match what the OpenCV
        // calls below produce, so they write straight into the image instead of allocating a new
        // buffer.
        cv::Mat band(rows, frame.width, CV_8UC3, out.scanLine(first), static_cast<size_t>(out.bytesPerLine()));
        const cv::Scalar white(255, 255, 255);
        if (lens) {
            cv::Mat mapX(rows, frame.width, CV_32FC1), mapY(rows, frame.width, CV_32FC1);
            LensMaps(Multiply(pictureFromPlane, PlaneFromBand(frame, first)), *lens, fold, visibleSign, mapX, mapY);
            cv::remap(src, band, mapX, mapY, cv::INTER_CUBIC, cv::BORDER_CONSTANT, white);
        } else {
            const Matrix m = Multiply(toPicture, PlaneFromBand(frame, first));
            const cv::Matx33d map(m.data());
            // `map` already runs from output to source, and WARP_INVERSE_MAP keeps OpenCV from
            // inverting it.
            cv::warpPerspective(src, band, map, band.size(), cv::INTER_CUBIC | cv::WARP_INVERSE_MAP,
                                cv::BORDER_CONSTANT, white);
        }
        // Must follow the resampling, which would otherwise overwrite the white. The half-pixel
        // shift leaves the bottom row of the matrix unchanged, so pictureFromPlane serves here for
        // both branches.
        BlankBeyondHorizon(band, Multiply(pictureFromPlane, PlaneFromBand(frame, first)), visibleSign);
        if (progress) progress(static_cast<int>(100.0 * (first + rows) / frame.height));
    }
    return out;
}

void DrawRectifiedOverlay(QImage& image, const RectifyFrame& f, const MeasureContext& m, const RectifyOverlay& c) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = std::max(2.0, std::min(image.width(), image.height()) / 600.0);
    const auto pen = [&](const QColor& colour) { painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap)); };
    const auto outline = [&](const std::vector<TDPoint>& real) {
        QPolygonF polygon;
        // A point that is not finite is left out and its neighbours are joined directly.
        for (const TDPoint& p : real)
            if (Finite(p)) polygon << Pixel(f, p);
        painter.drawPolygon(polygon);
    };
    if (m.plane.Base.BaseState == 1) {
        pen(c.reference);
        std::vector<TDPoint> corners;
        // Base points, areas and distances are all indexed from 1.
        for (int k = 1; k <= 4; ++k) corners.push_back(Real(m, m.plane.Base.BasePoint[k]));
        outline(corners);
    }
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        const TSpace& s = m.plane.SpaceList[static_cast<size_t>(i)];
        const bool corrected = CorrectionInForce(m.plane, m.cross, s.CorrectionOn);
        const std::vector<TDPoint>& points = corrected ? s.CorrectedPoints : s.Points;
        // Bounds the stored count by the points present: a Count of -1 draws none, and 5 with four
        // points draws four.
        const size_t count = std::min(points.size(), static_cast<size_t>(std::max<int32_t>(s.Count, 0)));
        std::vector<TDPoint> real;
        for (size_t j = 0; j < count; ++j) real.push_back(Real(m, points[j]));
        pen(s.Add == 1 ? c.areaAdd : c.areaSubtract);
        outline(real);
    }
    pen(c.distance);
    for (int32_t i = 1; i <= m.plane.DistanceCount; ++i) {
        const TDistance& d = m.plane.DistanceList[static_cast<size_t>(i)];
        const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
        const TDPoint a = Real(m, corrected ? d.CorrectedP1 : d.P1), b = Real(m, corrected ? d.CorrectedP2 : d.P2);
        // Unlike an outline, a distance with one unusable end is skipped whole.
        if (Finite(a) && Finite(b)) painter.drawLine(Pixel(f, a), Pixel(f, b));
    }
}

QString WorldFilePath(const QString& picturePath) {
    const QFileInfo info(picturePath);
    const QString suffix = info.suffix().toLower();
    const QString world = suffix == QLatin1String("png")                                   ? QStringLiteral("pgw")
                          : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? QStringLiteral("jgw")
                                                                                              : QString();
    if (world.isEmpty()) return {};
    // Cuts by the length of the original suffix, so the dot and the rest of the path stay as they
    // are: "front.JPG" becomes "front.jgw".
    return picturePath.left(picturePath.size() - info.suffix().size()) + world;
}

bool SaveRectified(const QImage& source, const RectifyFrame& frame, const QString& path, QString* error) {
    const QString world = WorldFilePath(path);
    if (world.isEmpty()) {
        Fail(path, QStringLiteral("種類は PNG (.png) か JPEG (.jpg) にしてください。"), error);
        return false;
    }
    const bool png = world.endsWith(QLatin1String("pgw"));
    QImage image = source;  // shares the pixels; only the header fields below differ
    // The header holds whole pixels per metre: 2.5 mm gives 400 exactly, but 1.5 mm gives 667 for
    // 666.67. The PNG text below keeps the scale to 15 digits.
    const int perMetre = static_cast<int>(std::lround(1000.0 / frame.mmPerPixel));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    if (png) image.setText(QStringLiteral("mm per pixel"), QString::number(frame.mmPerPixel, 'g', 15));
    // Encoding goes to memory first, so a failure there leaves the files on disk untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    if (!png) writer.setQuality(90);
    if (!writer.write(image)) {
        Fail(path, writer.errorString(), error);
        return false;
    }
    const auto write = [&](const QString& file, std::string_view data) {
        // A non-zero result is the error code; the message names whichever of the two files
        // failed.
        if (const int err = TryWriteFileAtomically(QFile::encodeName(file).toStdString(), data)) {
            Fail(file, QString::fromStdString(WriteFailureReason(err)) + QStringLiteral("。"), error);
            return false;
        }
        return true;
    };
    // The world file is tried only once the picture is written. If it then fails, the result is
    // false although the new picture is already in place.
    return write(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) &&
           write(world, WorldFileText(frame));
}

}  // namespace vmd
