#pragma once
// A virtual camera for the lens tests: a pinhole camera with barrel distortion that
// photographs a printed chessboard and a wall. Test code only; the photos are made in
// memory, nothing is kept in the source tree.
#include <QImage>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/lens_model.h"
#include "geometry/lens_profile.h"

namespace vmd::testing_lens {

// 1200 x 900 pixels, about 48 degrees across, with about 3 % barrel distortion in the
// corners (k1 = -0.1) and a little of k2 and tangential distortion.
inline LensProfile VirtualCamera() {
    LensProfile p;
    p.Make = "Virtual";
    p.Model = "Barrel 1";
    p.Width = 1200;
    p.Height = 900;
    p.fx = 1350;
    p.fy = 1352;
    p.cx = 603.5;
    p.cy = 446.25;
    p.k1 = -0.1;
    p.k2 = 0.02;
    p.p1 = 0.0004;
    p.p2 = -0.0003;
    return p;
}

// Where the camera stands: x = R X + t for a point X of the board or the wall (mm).
struct Pose {
    std::array<double, 9> R;
    std::array<double, 3> t;
};

// Turned by `ax` about x, then `ay` about y (degrees), at t.
inline Pose PoseOf(double ax, double ay, std::array<double, 3> t) {
    const double a = ax * M_PI / 180, b = ay * M_PI / 180;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    // Ry * Rx
    return Pose{{cb, sb * sa, sb * ca, 0, ca, -sa, -sb, cb * sa, cb * ca}, t};
}

// The pinhole picture point of a point (X, Y, 0) of the plane.
inline TDPoint Pinhole(const LensProfile& k, const Pose& p, double X, double Y) {
    const double x = p.R[0] * X + p.R[1] * Y + p.t[0];
    const double y = p.R[3] * X + p.R[4] * Y + p.t[1];
    const double z = p.R[6] * X + p.R[7] * Y + p.t[2];
    return {k.fx * x / z + k.cx, k.fy * y / z + k.cy};
}

// Where the camera's photo shows the point (X, Y, 0): through the lens.
inline TDPoint Photographed(const LensProfile& k, const Pose& p, double X, double Y) {
    return DistortPoint(k, Pinhole(k, p, X, Y));
}

// The plane point that a pinhole picture point shows (inverse of the plane's homography).
struct PlaneFromPicture {
    double h[9];
    PlaneFromPicture(const LensProfile& k, const Pose& p) {
        // Picture from plane: K [r1 r2 t].
        const double m[9] = {k.fx * p.R[0] + k.cx * p.R[6], k.fx * p.R[1] + k.cx * p.R[7], k.fx * p.t[0] + k.cx * p.t[2],
                             k.fy * p.R[3] + k.cy * p.R[6], k.fy * p.R[4] + k.cy * p.R[7], k.fy * p.t[1] + k.cy * p.t[2],
                             p.R[6], p.R[7], p.t[2]};
        const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                           m[2] * (m[3] * m[7] - m[4] * m[6]);
        h[0] = (m[4] * m[8] - m[5] * m[7]) / det;
        h[1] = (m[2] * m[7] - m[1] * m[8]) / det;
        h[2] = (m[1] * m[5] - m[2] * m[4]) / det;
        h[3] = (m[5] * m[6] - m[3] * m[8]) / det;
        h[4] = (m[0] * m[8] - m[2] * m[6]) / det;
        h[5] = (m[2] * m[3] - m[0] * m[5]) / det;
        h[6] = (m[3] * m[7] - m[4] * m[6]) / det;
        h[7] = (m[1] * m[6] - m[0] * m[7]) / det;
        h[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    }
    bool operator()(double u, double v, double& X, double& Y) const {
        const double w = h[6] * u + h[7] * v + h[8];
        if (!(std::fabs(w) > 1e-12)) return false;
        X = (h[0] * u + h[1] * v + h[2]) / w;
        Y = (h[3] * u + h[4] * v + h[5]) / w;
        return true;
    }
};

// A photo of a printed chessboard of `columns` x `rows` inner corners `square` mm apart,
// its first inner corner at the plane's origin, on white paper with a margin of one square,
// lying on a grey table. Each pixel is the mean of 4 x 4 samples.
inline QImage ChessboardPhoto(const LensProfile& k, const Pose& pose, int columns = 9, int rows = 6,
                              double square = 25) {
    QImage image(k.Width, k.Height, QImage::Format_Grayscale8);
    const PlaneFromPicture plane(k, pose);
    auto shade = [&](double X, double Y) {
        const double cx = X / square + 1, cy = Y / square + 1;  // squares from the board's corner
        if (cx < -1 || cy < -1 || cx >= columns + 2 || cy >= rows + 2) return 110.0;  // the table
        if (cx < 0 || cy < 0 || cx >= columns + 1 || cy >= rows + 1) return 235.0;    // the paper's margin
        return (static_cast<int>(std::floor(cx)) + static_cast<int>(std::floor(cy))) % 2 == 0 ? 25.0 : 235.0;
    };
    for (int v = 0; v < k.Height; ++v) {
        uchar* row = image.scanLine(v);
        for (int u = 0; u < k.Width; ++u) {
            const std::optional<TDPoint> ideal = UndistortPoint(k, {double(u), double(v)});
            if (!ideal) {
                row[u] = 110;
                continue;
            }
            const Jacobian2 j = UndistortJacobian(k, *ideal);
            double sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double du = (sx - 1.5) / 4, dv = (sy - 1.5) / 4;
                    double X = 0, Y = 0;
                    sum += plane(ideal->x + j.a * du + j.b * dv, ideal->y + j.c * du + j.d * dv, X, Y) ? shade(X, Y)
                                                                                                       : 110.0;
                }
            row[u] = static_cast<uchar>(std::lround(sum / 16));
        }
    }
    return image;
}

// Twelve views of the board from different sides, near the middle and near the corners
// of the picture, as a user would take them.
inline std::vector<Pose> ChessboardViews() {
    return {
        PoseOf(0, 0, {-100, -62, 420}),    PoseOf(20, 0, {-100, -62, 450}),  PoseOf(-20, 0, {-100, -62, 450}),
        PoseOf(0, 25, {-100, -62, 450}),   PoseOf(0, -25, {-100, -62, 450}), PoseOf(15, 15, {-220, -140, 560}),
        PoseOf(-15, 15, {10, -140, 560}),  PoseOf(15, -15, {-220, 20, 560}), PoseOf(-15, -15, {10, 20, 560}),
        PoseOf(10, -20, {-160, -100, 400}), PoseOf(-25, 10, {-60, -40, 500}), PoseOf(5, 30, {-120, -80, 480}),
    };
}

}  // namespace vmd::testing_lens
