#include "imaging/corner_snap.h"

#include "imaging/corner_edges.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace vmd {

namespace {

constexpr double kScreenRadius = 6;  // screen pixels
constexpr double kLeastRadius = 3;   // picture pixels
constexpr double kMostRadius = 24;
// The structure tensor's block and the refinement's window (half size), in pixels.
constexpr int kBlock = 5;
constexpr int kRefineHalf = 4;
// How far beyond the corner the refinement reads the picture: the edges followed out from it.
constexpr int kRefineReach = 21;
// A corner's weaker eigenvalue, the picture scaled to 0..1: a right-angled corner of
// contrast c reaches about c² / 8, so this asks for some 0.06 (15 grey levels); noise of
// a few grey levels, plaster and a corner in deep shadow stay far below.
constexpr double kLeastStrength = 4e-4;
// The weaker eigenvalue against the stronger: near 1 at a right-angled corner, near 0 along
// an edge and at the bend of a rounded corner.
constexpr double kLeastCornerness = 0.2;
// A second candidate at least this strong, against the best, makes the choice unclear.
constexpr double kAlike = 0.6;
// The refinement may move the corner this far from where the candidate stood: the
// strongest response lies up to half a block inside the corner.
constexpr double kMostRefineMove = 3.5;

}  // namespace

double CornerSnapRadius(double dispScale) {
    if (!(dispScale > 0)) return kLeastRadius;
    return std::clamp(kScreenRadius / dispScale, kLeastRadius, kMostRadius);
}

std::optional<TDPoint> SnapToCorner(const QImage& picture, TDPoint click, double radius) {
    if (picture.isNull() || !(radius > 0) || !std::isfinite(click.x) || !std::isfinite(click.y)) return std::nullopt;
    radius = std::min(radius, kMostRadius);
    // The window: the search circle and the reach of the refinement beyond it.
    const int half = static_cast<int>(std::ceil(radius)) + kRefineReach;
    const double cx = std::floor(click.x), cy = std::floor(click.y);
    if (cx < -radius || cy < -radius || cx > picture.width() + radius || cy > picture.height() + radius)
        return std::nullopt;
    const QRect rect = QRect(static_cast<int>(cx) - half, static_cast<int>(cy) - half, 2 * half + 1, 2 * half + 1)
                           .intersected(picture.rect());
    if (rect.width() < 2 * kRefineHalf + 3 || rect.height() < 2 * kRefineHalf + 3) return std::nullopt;
    const QImage grey = picture.copy(rect).convertToFormat(QImage::Format_Grayscale8);
    cv::Mat window;
    cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
            static_cast<size_t>(grey.bytesPerLine()))
        .convertTo(window, CV_32F, 1.0 / 255);

    // The click in the window's pixel-centre coordinates.
    const cv::Point2f at(static_cast<float>(click.x - rect.x() - 0.5), static_cast<float>(click.y - rect.y() - 0.5));
    cv::Mat mask = cv::Mat::zeros(window.size(), CV_8UC1);
    cv::circle(mask, cv::Point(cvRound(at.x), cvRound(at.y)), static_cast<int>(std::floor(radius)), cv::Scalar(255),
               cv::FILLED);
    // Nothing within the refinement's reach of the window's edge.
    const int edge = kRefineHalf + 1;
    mask(cv::Rect(0, 0, window.cols, edge)).setTo(0);
    mask(cv::Rect(0, window.rows - edge, window.cols, edge)).setTo(0);
    mask(cv::Rect(0, 0, edge, window.rows)).setTo(0);
    mask(cv::Rect(window.cols - edge, 0, edge, window.rows)).setTo(0);

    std::vector<cv::Point2f> found;
    cv::goodFeaturesToTrack(window, found, 8, 0.05, 2.0, mask, kBlock);
    if (found.empty()) return std::nullopt;
    cv::Mat eigen;
    cv::cornerEigenValsAndVecs(window, eigen, kBlock, 3);
    struct Candidate {
        cv::Point2f at;
        float strength, cornerness;
    };
    std::vector<Candidate> candidates;
    for (const cv::Point2f& p : found) {
        const cv::Vec6f& e = eigen.at<cv::Vec6f>(cvRound(p.y), cvRound(p.x));
        const float strong = std::max(e[0], e[1]), weak = std::min(e[0], e[1]);
        candidates.push_back({p, weak, strong > 0 ? weak / strong : 0});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });
    const Candidate& best = candidates.front();
    if (best.strength < kLeastStrength || best.cornerness < kLeastCornerness) return std::nullopt;
    if (candidates.size() > 1 && candidates[1].strength >= kAlike * best.strength) return std::nullopt;

    std::vector<cv::Point2f> refined{best.at};
    cv::cornerSubPix(window, refined, cv::Size(kRefineHalf, kRefineHalf), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 40, 0.001));
    // cornerSubPix leaves an L's corner a little inside it; its edges place it exactly.
    const cv::Point2f r = CornerFromEdges(window, refined.front()).value_or(refined.front());
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || cv::norm(r - best.at) > kMostRefineMove ||
        cv::norm(r - at) > radius + 0.5)
        return std::nullopt;
    return TDPoint{r.x + rect.x() + 0.5, r.y + rect.y() + 0.5};
}

}  // namespace vmd
