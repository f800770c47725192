/*
 * Fits a lens profile to photos of a chessboard. Both public entry points wrap their photos in
 * callbacks for Calibrate, which takes them one at a time and collects the corners found; Fit then
 * solves for the camera from all of them together. A photo that cannot be used is listed with its
 * reason and the work goes on. Too few boards, a fit that fails or a stop by the caller gives
 * nullopt, with a message in *why if that is given.
 */
#include "imaging/lens_calibration.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "imaging/picture_camera.h"

namespace vmd {

namespace {

// The board is looked for on a copy at most this wide: the search is slow on the full
// photo, and the corners are refined on it afterwards anyway.
constexpr int kSearchWidth = 1600;

cv::Mat Grey(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    // This Mat only borrows g's pixels, with g's own row stride because QImage pads its rows. g is
    // gone on return, hence the clone.
    cv::Mat view(g.height(), g.width(), CV_8UC1, const_cast<uchar*>(g.constBits()), static_cast<size_t>(g.bytesPerLine()));
    return view.clone();
}

// The board's inner corners in the photo, to a fraction of a pixel; empty when not found.
std::vector<cv::Point2f> FindCorners(const cv::Mat& grey, const ChessboardSpec& board) {
    const cv::Size pattern(board.Columns, board.Rows);
    // A photo 4800 wide gives 1/3, and corners found on the copy are multiplied by 3 below.
    // Narrower photos are searched as they are, never enlarged.
    const double scale = grey.cols > kSearchWidth ? static_cast<double>(kSearchWidth) / grey.cols : 1.0;
    cv::Mat small = grey;
    if (scale < 1) cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
    std::vector<cv::Point2f> corners;
    const int flags = cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_NORMALIZE_IMAGE;
    if (!cv::findChessboardCorners(small, pattern, corners, flags)) return {};
    // Back to full-size pixels before the refinement, which runs on the full photo.
    for (cv::Point2f& c : corners) c *= static_cast<float>(1 / scale);
    // The refinement window: under a third of the smallest square the photo shows. A wider
    // one reaches the neighbouring corners where the board is seen at a slant, and pulls
    // the corner off (OpenCV's own sample photos: 0.7 pixels of reprojection error with
    // windows of 0.4 squares, 0.18 with 0.3 of the smallest).
    double smallest = std::numeric_limits<double>::infinity();
    // Corners come row by row, so the right neighbour is one further and the one below is Columns
    // further: with 9 columns, row 2, column 4 is index 22, its neighbours 23 and 31.
    for (int r = 0; r < board.Rows; ++r)
        for (int c = 0; c < board.Columns; ++c) {
            const cv::Point2f& p = corners[static_cast<size_t>(r * board.Columns + c)];
            if (c + 1 < board.Columns) smallest = std::min(smallest, cv::norm(p - corners[static_cast<size_t>(r * board.Columns + c + 1)]));
            if (r + 1 < board.Rows) smallest = std::min(smallest, cv::norm(p - corners[static_cast<size_t>((r + 1) * board.Columns + c)]));
        }
    // Half the window's side, less the centre pixel: a smallest square of 42 pixels gives 12, a
    // window of 25 x 25. The clamp lifts 8-pixel squares from 2 to 3 and cuts 100-pixel ones from
    // 30 to 25.
    const int half = std::clamp(static_cast<int>(smallest * 0.3), 3, 25);
    // The size (-1, -1) means no dead zone in the middle. Each corner stops after 60 rounds or
    // once it moves less than 0.0001 pixels.
    cv::cornerSubPix(grey, corners, cv::Size(half, half), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS | cv::TermCriteria::COUNT, 60, 0.0001));
    return corners;
}

// One corner list for each usable photo, all from photos of the same size. The size means
// something only once there is a list.
struct Collected {
    std::vector<std::vector<cv::Point2f>> imagePoints;
    cv::Size size;
};

// Takes result by value, already holding the unused photos and perhaps the camera's names, and
// adds the numbers. The caller gets it back only if UsableProfile accepts them.
std::optional<CalibrationResult> Fit(const Collected& c, const ChessboardSpec& board, CalibrationResult result,
                                     bool fitK3, std::string* why) {
    if (static_cast<int>(c.imagePoints.size()) < kMinCalibrationPhotos) {
        if (why)
            *why = "チェスボードが見つかった写真が " + std::to_string(c.imagePoints.size()) + " 枚だけです (" +
                   std::to_string(kMinCalibrationPhotos) + " 枚以上、できれば 10 枚以上必要です)";
        return std::nullopt;
    }
    std::vector<cv::Point3f> corners;
    // The board in its own millimetres, flat at z = 0. The order must be that of FindCorners, as
    // points are paired by index. With 25 mm squares, row 2, column 3 is (75, 50, 0).
    for (int r = 0; r < board.Rows; ++r)
        for (int col = 0; col < board.Columns; ++col)
            corners.emplace_back(static_cast<float>(col * board.SquareMm), static_cast<float>(r * board.SquareMm), 0.f);
    const std::vector<std::vector<cv::Point3f>> objectPoints(c.imagePoints.size(), corners);
    cv::Mat k, d;
    std::vector<cv::Mat> rvecs, tvecs;
    // Without fitK3 the third radial term is held at 0. The return value is the root mean square
    // reprojection error in pixels.
    const double rms = cv::calibrateCamera(objectPoints, c.imagePoints, c.size, k, d, rvecs, tvecs,
                                           fitK3 ? 0 : cv::CALIB_FIX_K3);
    LensProfile& p = result.Profile;
    p.Width = c.size.width;
    p.Height = c.size.height;
    // The camera matrix has the focal lengths on its diagonal and the principal point in its last
    // column, all in pixels.
    p.fx = k.at<double>(0, 0);
    p.fy = k.at<double>(1, 1);
    p.cx = k.at<double>(0, 2);
    p.cy = k.at<double>(1, 2);
    // OpenCV puts the two tangential terms between the second and third radial ones, so k3 comes
    // last.
    const double* dc = d.ptr<double>();
    p.k1 = dc[0];
    p.k2 = dc[1];
    p.p1 = dc[2];
    p.p2 = dc[3];
    p.k3 = d.total() > 4 ? dc[4] : 0;
    p.ReprojectionError = rms;
    result.PhotosUsed = static_cast<int>(c.imagePoints.size());
    if (!UsableProfile(p)) {
        if (why) *why = "計算が収束しませんでした (写真の向きや距離を変えて撮り直してください)";
        return std::nullopt;
    }
    return result;
}

// An empty progress function never stops the work; otherwise its returning false does.
bool Stopped(const CalibrationProgress& progress, int done, int total, std::string* why) {
    if (!progress || progress(done, total)) return false;
    if (why) *why = "中止しました";
    return true;
}

// Each photo in turn: read, checked against the first one's size, searched for the board.
// `camera` fills in the camera's names from the first photo that shows the board.
std::optional<CalibrationResult> Calibrate(int total, const std::function<QImage(int)>& read,
                                           const std::function<QString(int)>& name,
                                           const std::function<void(int, LensProfile&)>& camera,
                                           const ChessboardSpec& board, const CalibrationProgress& progress,
                                           std::string* why, bool fitK3) {
    Collected c;
    CalibrationResult result;
    for (int i = 0; i < total; ++i) {
        // The checks run in order of need: a null image has no size to compare, and a wrong size
        // is turned away before the slow board search.
        const QImage image = read(i);
        if (image.isNull()) {
            result.Unused.push_back(name(i) + QStringLiteral(": 読み込めません"));
        } else if (!c.imagePoints.empty() && (image.width() != c.size.width || image.height() != c.size.height)) {
            result.Unused.push_back(name(i) + QStringLiteral(": 最初の写真と大きさが違います"));
        } else if (std::vector<cv::Point2f> corners = FindCorners(Grey(image), board); corners.empty()) {
            result.Unused.push_back(name(i) + QStringLiteral(": チェスボードが見つかりません"));
        } else {
            if (c.imagePoints.empty()) {
                // Set by the first photo that shows the board, not by the first in the list, so an
                // unreadable or boardless one does not bind the rest.
                c.size = cv::Size(image.width(), image.height());
                camera(i, result.Profile);
            }
            c.imagePoints.push_back(std::move(corners));
        }
        // Reported for skipped photos too, so the count reaches total. A stop after the last photo
        // still prevents the fit.
        if (Stopped(progress, i + 1, total, why)) return std::nullopt;
    }
    return Fit(c, board, std::move(result), fitK3, why);
}

}  // namespace

// Reads text such as 9x6, 9X6 or 9×6 as columns and rows, each from 2 to 50. Anything else, or a
// square size that is not positive and finite, gives nullopt.
std::optional<ChessboardSpec> ParseBoardSize(const std::string& text, double squareMm) {
    std::string t = text;
    for (const char* times : {"×", "X"}) {
        // The multiplication sign can take several bytes, so the whole string is replaced, not one
        // char. Only the first is: a second one stays and fails the parse below.
        const size_t at = t.find(times);
        if (at != std::string::npos) t.replace(at, std::string(times).size(), "x");
    }
    const size_t x = t.find('x');
    // Written as a negation so that NaN is refused too, since every comparison with it is false.
    if (x == std::string::npos || !(squareMm > 0) || !std::isfinite(squareMm)) return std::nullopt;
    try {
        size_t used1 = 0, used2 = 0;
        const int columns = std::stoi(t.substr(0, x), &used1);
        const int rows = std::stoi(t.substr(x + 1), &used2);
        // stoi stops quietly at the first character it cannot use, so both numbers must fill their
        // part: in 9x6mm it reads 6 but uses 1 of 3 characters.
        if (used1 != x || used2 != t.size() - x - 1) return std::nullopt;
        if (columns < 2 || rows < 2 || columns > 50 || rows > 50) return std::nullopt;
        return ChessboardSpec{columns, rows, squareMm};
    } catch (const std::exception&) {
        // stoi throws when there are no digits or the number does not fit an int.
        return std::nullopt;
    }
}

std::optional<CalibrationResult> CalibrateLens(const std::vector<QString>& photos, const ChessboardSpec& board,
                                               const CalibrationProgress& progress, std::string* why,
                                               bool fitK3) {
    return Calibrate(
        static_cast<int>(photos.size()),
        [&](int i) {
            // Turning photos by their EXIF data would swap the sides of some, and those would then
            // fail the size check.
            QImageReader reader(photos[static_cast<size_t>(i)]);
            reader.setAutoTransform(false);  // the camera's own orientation
            return reader.read();
        },
        [&](int i) { return photos[static_cast<size_t>(i)]; },
        [&](int i, LensProfile& p) {
            // A photo without readable camera data leaves the names as they are; later photos are
            // not asked.
            if (const auto camera = ReadPictureCamera(photos[static_cast<size_t>(i)])) {
                p.Make = camera->Make;
                p.Model = camera->Model;
            }
        },
        board, progress, why, fitK3);
}

std::optional<CalibrationResult> CalibrateLensFromImages(const std::vector<QImage>& photos,
                                                         const ChessboardSpec& board,
                                                         const CalibrationProgress& progress, std::string* why,
                                                         bool fitK3) {
    // Images in memory have no path, so unused ones are named by position from #1, and the
    // camera's names are not filled in.
    return Calibrate(
        static_cast<int>(photos.size()), [&](int i) { return photos[static_cast<size_t>(i)]; },
        [](int i) { return QStringLiteral("#%1").arg(i + 1); }, [](int, LensProfile&) {}, board, progress, why,
        fitK3);
}

}  // namespace vmd
