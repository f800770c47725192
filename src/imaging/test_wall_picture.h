#pragma once
// A synthetic photograph for the corner snap: a plastered wall seen in strong perspective,
// with a door, three windows (one of them the reference rectangle, one in a deep shadow)
// and a panel with rounded corners, rendered antialiased, then mildly blurred and
// noised. Every corner's true position in the picture is known exactly.
//
// A picture of many megapixels can be rendered only around the points that a test looks
// at; the rest is plain wall, which the snap never reads.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "geometry/records.h"
#include "geometry/test_scene.h"

namespace vmd::testing {

struct WallRect {
    double left, bottom, right, top;  // wall millimetres, y up
    std::array<TDPoint, 4> Corners() const {  // top left, top right, bottom right, bottom left
        return {TDPoint{left, top}, TDPoint{right, top}, TDPoint{right, bottom}, TDPoint{left, bottom}};
    }
};

class WallPicture {
public:
    // The wall and what is on it.
    static constexpr WallRect kDoor{400, 0, 1300, 2100};
    static constexpr WallRect kReference{1800, 900, 3000, 2100};  // a window 1200 x 1200
    static constexpr WallRect kWindow{3600, 1000, 4400, 1800};
    static constexpr WallRect kShadow{4900, -300, 6800, 2800};      // a deep shadow over it
    static constexpr WallRect kShadowWindow{5300, 1100, 6100, 1900};
    static constexpr WallRect kPanel{-1100, 700, -300, 1500};       // rounded corners
    static constexpr double kPanelRounding = 140;
    static constexpr TDPoint kBareWall{2400, 400};

    // width x height pixels; the wall from x -1500 to 7000 mm and y -300 to 2800 mm
    // fills the picture in strong perspective, its right side less than half as tall as its left.
    WallPicture(int width, int height)
        : width_(width), height_(height),
          toImage_(WallQuad(), ImageQuad(width, height)),
          toWall_(ImageQuad(width, height), WallQuad()) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Where wall point w lies in the picture.
    TDPoint Image(TDPoint w) const {
        const auto h = toImage_.Apply(w);
        return {static_cast<double>(h[0] / h[2]), static_cast<double>(h[1] / h[2])};
    }

    // The picture, rendered in full or only within `regions` (plain wall elsewhere).
    QImage Render(const std::vector<QRect>& regions = {}, uint32_t seed = 7) const {
        QImage image(width_, height_, QImage::Format_RGB32);
        image.fill(qRgb(184, 184, 184));
        std::mt19937 rng(seed);
        if (regions.empty()) RenderRegion(image, image.rect(), rng);
        for (const QRect& r : regions) RenderRegion(image, r.intersected(image.rect()), rng);
        return image;
    }

    // A square of the picture around image point p, `half` pixels each way.
    static QRect Around(TDPoint p, int half) {
        return QRect(static_cast<int>(std::floor(p.x)) - half, static_cast<int>(std::floor(p.y)) - half, 2 * half + 1,
                     2 * half + 1);
    }

private:
    static std::array<TDPoint, 4> WallQuad() { return {TDPoint{-1500, 2800}, {7000, 2800}, {7000, -300}, {-1500, -300}}; }
    static std::array<TDPoint, 4> ImageQuad(int w, int h) {
        return {TDPoint{0.02 * w, 0.02 * h}, {0.98 * w, 0.26 * h}, {0.98 * w, 0.72 * h}, {0.02 * w, 0.97 * h}};
    }

    static bool Inside(const WallRect& r, double x, double y) {
        return x >= r.left && x < r.right && y >= r.bottom && y < r.top;
    }
    static bool InsideRounded(const WallRect& r, double radius, double x, double y) {
        if (!Inside(r, x, y)) return false;
        const double cx = std::clamp(x, r.left + radius, r.right - radius);
        const double cy = std::clamp(y, r.bottom + radius, r.top - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }

    // Plaster: a gentle mottle of a few grey levels, smooth over some 30 mm.
    static double Plaster(double x, double y) {
        auto hash = [](int64_t i, int64_t j) {
            uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
            h ^= h >> 29;
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 32;
            return static_cast<double>(h & 0xFFFF) / 0xFFFF - 0.5;
        };
        const double u = x / 30, v = y / 30;
        const double fu = std::floor(u), fv = std::floor(v);
        const int64_t i = static_cast<int64_t>(fu), j = static_cast<int64_t>(fv);
        const double a = u - fu, b = v - fv;
        const double n = (1 - a) * (1 - b) * hash(i, j) + a * (1 - b) * hash(i + 1, j) + (1 - a) * b * hash(i, j + 1) +
                         a * b * hash(i + 1, j + 1);
        return 0.72 + 0.05 * n;
    }

    // A window: a white frame 70 mm wide around dark glass.
    static int Window(const WallRect& r, double x, double y, double& v) {
        if (!Inside(r, x, y)) return 0;
        const WallRect glass{r.left + 70, r.bottom + 70, r.right - 70, r.top - 70};
        v = Inside(glass, x, y) ? 0.16 : 0.93;
        return Inside(glass, x, y) ? 2 : 1;
    }

    // The brightness (0..1) at wall point (x, y) and which surface it lies on: the
    // surface decides where a pixel needs more samples.
    static int Shade(double x, double y, double& v) {
        int id = 0;
        v = y < 0 ? 0.45 : Plaster(x, y);  // the floor below the wall
        if (y < 0) id = 1;
        double w = 0;
        if (Inside(kDoor, x, y)) {
            v = 0.24;
            id = 2;
        } else if (int k = Window(kReference, x, y, w)) {
            v = w;
            id = 2 + k;
        } else if (int k2 = Window(kWindow, x, y, w)) {
            v = w;
            id = 4 + k2;
        } else if (int k3 = Window(kShadowWindow, x, y, w)) {
            v = w;
            id = 6 + k3;
        } else if (InsideRounded(kPanel, kPanelRounding, x, y)) {
            v = 0.3;
            id = 9;
        }
        if (Inside(kShadow, x, y)) {
            v *= 0.06;
            id += 16;
        }
        return id;
    }

    int Sample(double px, double py, double& v) const {
        const auto h = toWall_.Apply(TDPoint{px, py});
        return Shade(static_cast<double>(h[0] / h[2]), static_cast<double>(h[1] / h[2]), v);
    }

    // Each pixel the mean over its area: one sample where its four corners lie on the
    // same surface, 8 x 8 where they do not. Then a blur of 0.6 pixels and noise of 1.5
    // grey levels, as a good camera gives.
    void RenderRegion(QImage& image, const QRect& region, std::mt19937& rng) const {
        if (region.isEmpty()) return;
        const int margin = 4;
        const QRect r = region.adjusted(-margin, -margin, margin, margin);
        cv::Mat shade(r.height(), r.width(), CV_32F);
        std::vector<int> above(static_cast<size_t>(r.width() + 1)), below(above.size());
        double v;
        for (int i = 0; i <= r.width(); ++i) above[static_cast<size_t>(i)] = Sample(r.x() + i, r.y(), v);
        for (int j = 0; j < r.height(); ++j) {
            for (int i = 0; i <= r.width(); ++i) below[static_cast<size_t>(i)] = Sample(r.x() + i, r.y() + j + 1, v);
            for (int i = 0; i < r.width(); ++i) {
                const size_t k = static_cast<size_t>(i);
                const double x = r.x() + i, y = r.y() + j;
                double sum = 0;
                if (above[k] == above[k + 1] && above[k] == below[k] && above[k] == below[k + 1]) {
                    Sample(x + 0.5, y + 0.5, sum);
                } else {
                    // A sheared grid: every sample at its own x and its own y, so that an
                    // edge along a row or a column is placed to 1/64 of a pixel, not 1/8.
                    constexpr int n = 8;
                    for (int a = 0; a < n; ++a)
                        for (int b = 0; b < n; ++b) {
                            Sample(x + (a + (b + 0.5) / n) / n, y + (b + (a + 0.5) / n) / n, v);
                            sum += v / (n * n);
                        }
                }
                shade.at<float>(j, i) = static_cast<float>(sum);
            }
            std::swap(above, below);
        }
        cv::GaussianBlur(shade, shade, cv::Size(0, 0), 0.6);
        std::normal_distribution<double> noise(0, 1.5);
        for (int j = margin; j < r.height() - margin; ++j) {
            if (r.y() + j < 0 || r.y() + j >= image.height()) continue;
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(r.y() + j));
            for (int i = margin; i < r.width() - margin; ++i) {
                if (r.x() + i < 0 || r.x() + i >= image.width()) continue;
                const int g = std::clamp(static_cast<int>(std::lround(shade.at<float>(j, i) * 255 + noise(rng))), 0, 255);
                line[r.x() + i] = qRgb(g, g, g);
            }
        }
    }

    int width_, height_;
    testing_support::Homography toImage_, toWall_;
};

}  // namespace vmd::testing
