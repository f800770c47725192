#include "imaging/corner_edges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace vmd {

namespace {

constexpr double kPi = std::numbers::pi;
// The edges' directions are read in a ring around the corner, beyond its blurred tip
// (pixels).
constexpr double kInnerRing = 2.0;
constexpr double kOuterRing = 7.0;
// An edge is followed from kFirst to kLast pixels out from the corner, beyond its
// blurred tip, in a band kBand pixels to either side of its line, tapered as a bell of
// kTaper pixels.
constexpr double kFirst = 4.0;
constexpr double kLast = 14.0;
constexpr double kBand = 3.5;
constexpr double kTaper = 1.2;
// Two edges at least this far apart in direction (radians), each this much of the
// ring's gradient, and no fainter along its stretch than a step of kLeastStep (0..1): a
// step c weighs about 3.4 c a pixel of length through Sobel, the taper and the window.
constexpr double kLeastAngle = 25 * kPi / 180;
constexpr double kLeastShare = 0.15;
constexpr double kLeastStep = 0.03;
// The crossing may lie this far from `near`.
constexpr double kMostMove = 2.0;

float Bilinear(const cv::Mat& m, double x, double y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double a = x - x0, b = y - y0;
    auto at = [&](int i, int j) {
        i = std::clamp(i, 0, m.cols - 1);
        j = std::clamp(j, 0, m.rows - 1);
        return static_cast<double>(m.at<float>(j, i));
    };
    return static_cast<float>((1 - a) * (1 - b) * at(x0, y0) + a * (1 - b) * at(x0 + 1, y0) +
                              (1 - a) * b * at(x0, y0 + 1) + a * b * at(x0 + 1, y0 + 1));
}

struct Line {
    cv::Point2d point, direction;
};

// The two strongest gradient directions in the ring, each the weighted mean of the
// directions near its peak.
bool EdgeNormals(const cv::Mat& gx, const cv::Mat& gy, cv::Point2f c, std::array<double, 2>& normal) {
    constexpr int kBins = 72;
    std::array<double, kBins> hist{};
    double total = 0;
    struct Sample {
        double angle, weight;
    };
    std::vector<Sample> samples;
    const int r = static_cast<int>(std::ceil(kOuterRing));
    for (int j = cvRound(c.y) - r; j <= cvRound(c.y) + r; ++j)
        for (int i = cvRound(c.x) - r; i <= cvRound(c.x) + r; ++i) {
            if (i < 1 || j < 1 || i >= gx.cols - 1 || j >= gx.rows - 1) continue;
            const double d = std::hypot(i - c.x, j - c.y);
            if (d < kInnerRing || d > kOuterRing) continue;
            const double x = gx.at<float>(j, i), y = gy.at<float>(j, i), w = x * x + y * y;
            const double angle = std::atan2(y, x);
            samples.push_back({angle, w});
            hist[static_cast<size_t>(static_cast<int>((angle + kPi) / (2 * kPi) * kBins) % kBins)] += w;
            total += w;
        }
    if (!(total > 0)) return false;
    auto peak = [&](double avoid, bool haveAvoid) {
        int best = -1;
        for (int k = 0; k < kBins; ++k) {
            const double centre = -kPi + (k + 0.5) * 2 * kPi / kBins;
            if (haveAvoid && std::fabs(std::remainder(centre - avoid, 2 * kPi)) < kLeastAngle) continue;
            // A peak over three bins, so that one split between two bins counts whole.
            auto sum = [&](int m) {
                return hist[static_cast<size_t>((m + kBins) % kBins)] + hist[static_cast<size_t>((m + kBins - 1) % kBins)] +
                       hist[static_cast<size_t>((m + 1) % kBins)];
            };
            if (best < 0 || sum(k) > sum(best)) best = k;
        }
        return -kPi + (best + 0.5) * 2 * kPi / kBins;
    };
    auto refine = [&](double around, double& out) {
        double s = 0, c2 = 0, w = 0;
        for (const Sample& e : samples) {
            const double off = std::remainder(e.angle - around, 2 * kPi);
            if (std::fabs(off) > 12 * kPi / 180) continue;
            s += e.weight * std::sin(e.angle);
            c2 += e.weight * std::cos(e.angle);
            w += e.weight;
        }
        out = std::atan2(s, c2);
        return w >= kLeastShare * total;
    };
    const double first = peak(0, false);
    if (!refine(first, normal[0])) return false;
    const double second = peak(normal[0], true);
    if (!refine(second, normal[1])) return false;
    return std::fabs(std::remainder(normal[1] - normal[0], 2 * kPi)) >= kLeastAngle;
}

// The edge with this normal, followed out from the corner on the side where it is: the
// line through the pixels of a band along it, each weighted by its gradient across the
// edge. A blurred edge's gradient is a smooth bump centred on the edge, whose pixels
// place its centre to a few thousandths of a pixel wherever they fall; the band is
// centred on the line found and the fit taken again, so that the plaster's own gentle
// gradient, even on both sides, pulls it nowhere.
bool FollowEdge(const cv::Mat& gx, const cv::Mat& gy, cv::Point2f c, double normalAngle, Line& line) {
    const cv::Point2d n(std::cos(normalAngle), std::sin(normalAngle));
    const cv::Point2d along(-n.y, n.x);
    // The side of the corner the edge runs to: where the gradient across it is strong.
    auto strength = [&](double sign) {
        double s = 0;
        for (double t = kFirst; t <= kFirst + 3; t += 1) {
            const double x = c.x + sign * t * along.x, y = c.y + sign * t * along.y;
            s += Bilinear(gx, x, y) * n.x + Bilinear(gy, x, y) * n.y;
        }
        return s;
    };
    const cv::Point2d out = strength(1) >= strength(-1) ? along : -along;
    const cv::Point2d corner(c.x, c.y);
    cv::Point2d point = corner, direction = out, normal = n;
    const int reach = static_cast<int>(std::ceil(kLast + kBand)) + 1;
    for (int round = 0; round < 4; ++round) {
        // The offset d across the line against the distance t along it, weighted by the
        // gradient across: d = a + b (t - mean t). Both measured from the line of the
        // round before, so the band's ends cut the edge square and tilt nothing.
        double w = 0, st = 0, sd = 0, stt = 0, std2 = 0;
        for (int j = cvRound(c.y) - reach; j <= cvRound(c.y) + reach; ++j)
            for (int i = cvRound(c.x) - reach; i <= cvRound(c.x) + reach; ++i) {
                if (i < 1 || j < 1 || i >= gx.cols - 1 || j >= gx.rows - 1) continue;
                const cv::Point2d p(i, j);
                const double t = (p - corner).dot(direction), d = (p - point).dot(normal);
                if (t < kFirst || t > kLast || std::fabs(d) > kBand) continue;
                // Tapered across and along: a pixel enters and leaves the band gently,
                // so the pixel grid does not tilt the line; across the edge the taper is even.
                const double along = std::sin(kPi * (t - kFirst) / (kLast - kFirst));
                const double g = (gx.at<float>(j, i) * normal.x + gy.at<float>(j, i) * normal.y) *
                                 std::exp(-d * d / (2 * kTaper * kTaper)) * along * along;
                if (g <= 0) continue;
                w += g;
                st += g * t;
                sd += g * d;
                stt += g * t * t;
                std2 += g * t * d;
            }
        // An edge this short or this faint is none.
        if (!(w >= 3.4 * kLeastStep * (kLast - kFirst))) return false;
        const double tm = st / w, a = sd / w;
        const double vt = stt / w - tm * tm;
        if (!(vt > 0)) return false;
        const double b = (std2 / w - tm * a) / vt;
        const cv::Point2d base = point + (tm - (point - corner).dot(direction)) * direction + a * normal;
        const cv::Point2d turned = direction + b * normal;
        direction = turned / std::hypot(turned.x, turned.y);
        normal = {-direction.y, direction.x};
        if (normal.dot(n) < 0) normal = -normal;
        point = base;
    }
    line.point = point;
    line.direction = direction;
    return true;
}

}  // namespace

std::optional<cv::Point2f> CornerFromEdges(const cv::Mat& grey, cv::Point2f near) {
    if (grey.empty() || grey.type() != CV_32F) return std::nullopt;
    cv::Mat gx, gy;
    cv::Sobel(grey, gx, CV_32F, 1, 0, 3);
    cv::Sobel(grey, gy, CV_32F, 0, 1, 3);
    std::array<double, 2> normal{};
    if (!EdgeNormals(gx, gy, near, normal)) return std::nullopt;
    Line a, b;
    if (!FollowEdge(gx, gy, near, normal[0], a) || !FollowEdge(gx, gy, near, normal[1], b))
        return std::nullopt;
    // a.point + s a.direction = b.point + t b.direction
    const double det = a.direction.x * -b.direction.y - a.direction.y * -b.direction.x;
    if (std::fabs(det) < std::sin(kLeastAngle)) return std::nullopt;
    const cv::Point2d d = b.point - a.point;
    const double s = (d.x * -b.direction.y - d.y * -b.direction.x) / det;
    const cv::Point2d cross = a.point + s * a.direction;
    if (std::hypot(cross.x - near.x, cross.y - near.y) > kMostMove) return std::nullopt;
    return cv::Point2f(static_cast<float>(cross.x), static_cast<float>(cross.y));
}

}  // namespace vmd
