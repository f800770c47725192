#pragma once
// Test scenes shared by the geometry tests and benchmarks: a pinhole camera looking at
// a wall, and the exact plane-to-image map computed independently of the grid walk.
#include <array>
#include <cmath>

#include "geometry/calibration.h"
#include "geometry/records.h"

namespace vmd::testing_support {

struct Vec3 {
    long double x, y, z;
};

// A camera at `eye` looking at `target`, focal length f pixels, principal point (cx, cy).
struct Camera {
    Vec3 eye, right, up, forward;
    long double f, cx, cy;

    static Camera LookAt(Vec3 eye, Vec3 target, long double f, long double cx, long double cy) {
        Vec3 fw{target.x - eye.x, target.y - eye.y, target.z - eye.z};
        auto norm = [](Vec3 v) {
            long double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            return Vec3{v.x / n, v.y / n, v.z / n};
        };
        auto cross = [](Vec3 a, Vec3 b) {
            return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        fw = norm(fw);
        Vec3 worldUp{0, 1, 0};
        Vec3 r = norm(cross(fw, worldUp));
        Vec3 u = cross(r, fw);
        return Camera{eye, r, u, fw, f, cx, cy};
    }

    // World (mm, y up) to image pixels (y down).
    TDPoint Project(Vec3 p) const {
        Vec3 d{p.x - eye.x, p.y - eye.y, p.z - eye.z};
        long double xc = d.x * right.x + d.y * right.y + d.z * right.z;
        long double yc = d.x * up.x + d.y * up.y + d.z * up.z;
        long double zc = d.x * forward.x + d.y * forward.y + d.z * forward.z;
        return TDPoint{static_cast<double>(cx + f * xc / zc), static_cast<double>(cy - f * yc / zc)};
    }
};

// The projective map sending four points to four points, by an 8x8 solve.
class Homography {
public:
    Homography(const std::array<TDPoint, 4>& from, const std::array<TDPoint, 4>& to) {
        long double a[8][9] = {};
        for (int i = 0; i < 4; ++i) {
            const long double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
            long double r1[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
            long double r2[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
            for (int k = 0; k < 9; ++k) {
                a[2 * i][k] = r1[k];
                a[2 * i + 1][k] = r2[k];
            }
        }
        for (int c = 0; c < 8; ++c) {
            int piv = c;
            for (int r = c + 1; r < 8; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
            for (int k = 0; k < 9; ++k) std::swap(a[c][k], a[piv][k]);
            for (int r = 0; r < 8; ++r) {
                if (r == c) continue;
                const long double m = a[r][c] / a[c][c];
                for (int k = c; k < 9; ++k) a[r][k] -= m * a[c][k];
            }
        }
        for (int i = 0; i < 8; ++i) h_[i] = a[i][8] / a[i][i];
        h_[8] = 1;
    }

    // Returns false when the point maps to infinity or behind the horizon sign change.
    std::array<long double, 3> Apply(TDPoint p) const {
        const long double x = p.x, y = p.y;
        return {h_[0] * x + h_[1] * y + h_[2], h_[3] * x + h_[4] * y + h_[5], h_[6] * x + h_[7] * y + h_[8]};
    }

private:
    long double h_[9];
};

// An axis-aligned reference rectangle 200 x 100 pixels at (100, 100): for W 1000 and
// H 500 one pixel is 5 mm.
inline TPlane AxisPlane() {
    TPlane plane;
    const TDPoint c[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = c[i];
    plane.Base.BasePoint[5] = c[0];
    plane.Base.BaseState = 1;
    const TDPoint none[6] = {};
    CalcuBasePoint(plane.Base, none);
    CalcuUnitPoint(plane);
    return plane;
}

// Appends a distance to the plane's list, linked into a chain by prev and next.
inline void AddDistance(TPlane& p, TDPoint a, TDPoint b, int32_t prev = 0, int32_t next = 0) {
    TDistance d;
    d.P1 = a;
    d.P2 = b;
    d.Prev = prev;
    d.Next = next;
    p.DistanceList.push_back(d);
    p.DistanceCount++;
}

}  // namespace vmd::testing_support
