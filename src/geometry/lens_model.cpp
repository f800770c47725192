#include "geometry/lens_model.h"

#include <cmath>
#include <limits>

namespace vmd {

namespace {

struct Normalised {
    double x, y;
};

Normalised Distorted(const LensProfile& l, double x, double y) {
    const double r2 = x * x + y * y;
    const double radial = 1 + r2 * (l.k1 + r2 * (l.k2 + r2 * l.k3));
    return {x * radial + 2 * l.p1 * x * y + l.p2 * (r2 + 2 * x * x),
            y * radial + l.p1 * (r2 + 2 * y * y) + 2 * l.p2 * x * y};
}

// d(distorted)/d(ideal) in normalised coordinates, row-major.
void DistortionDerivative(const LensProfile& l, double x, double y, double (&j)[4]) {
    const double r2 = x * x + y * y;
    const double radial = 1 + r2 * (l.k1 + r2 * (l.k2 + r2 * l.k3));
    const double dRadial = l.k1 + r2 * (2 * l.k2 + 3 * r2 * l.k3);  // d radial / d r2
    j[0] = radial + 2 * x * x * dRadial + 2 * l.p1 * y + 6 * l.p2 * x;
    j[1] = 2 * x * y * dRadial + 2 * l.p1 * x + 2 * l.p2 * y;
    j[2] = 2 * x * y * dRadial + 2 * l.p1 * x + 2 * l.p2 * y;
    j[3] = radial + 2 * y * y * dRadial + 6 * l.p1 * y + 2 * l.p2 * x;
}

}  // namespace

TDPoint DistortPoint(const LensProfile& lens, TDPoint ideal) {
    const Normalised d = Distorted(lens, (ideal.x - lens.cx) / lens.fx, (ideal.y - lens.cy) / lens.fy);
    return {lens.fx * d.x + lens.cx, lens.fy * d.y + lens.cy};
}

double OneToOneRadius(const LensProfile& lens) {
    // d/dr of r (1 + k1 r² + k2 r⁴ + k3 r⁶), in s = r²; its first zero is the fold.
    const auto growth = [&](double s) { return 1 + s * (3 * lens.k1 + s * (5 * lens.k2 + s * 7 * lens.k3)); };
    constexpr double kStep = 1e-3, kFurthest = 100;  // r up to 10 focal lengths
    for (double s = kStep; s <= kFurthest; s += kStep)
        if (!(growth(s) > 0)) return std::sqrt(s - kStep);
    return std::numeric_limits<double>::infinity();
}

std::optional<TDPoint> UndistortPoint(const LensProfile& lens, TDPoint clicked) {
    if (!UsableProfile(lens) || !std::isfinite(clicked.x) || !std::isfinite(clicked.y)) return std::nullopt;
    const double xd = (clicked.x - lens.cx) / lens.fx, yd = (clicked.y - lens.cy) / lens.fy;
    // Newton's method from the distorted point itself; the fixed-point step OpenCV takes
    // converges only linearly and stops after a few rounds. A step that would leave the
    // region where the map is one-to-one (its derivative's determinant not positive) is
    // not taken: the point has no undistorted place.
    double x = xd, y = yd;
    for (int round = 0; round < 50; ++round) {
        const Normalised d = Distorted(lens, x, y);
        const double ex = d.x - xd, ey = d.y - yd;
        if (std::hypot(ex, ey) < 1e-15) break;
        double j[4];
        DistortionDerivative(lens, x, y, j);
        const double det = j[0] * j[3] - j[1] * j[2];
        if (!(det > 0)) return std::nullopt;
        x -= (j[3] * ex - j[1] * ey) / det;
        y -= (-j[2] * ex + j[0] * ey) / det;
        if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    }
    const Normalised back = Distorted(lens, x, y);
    // Converged to well under a thousandth of a pixel, or not at all.
    if (std::hypot((back.x - xd) * lens.fx, (back.y - yd) * lens.fy) > 1e-6) return std::nullopt;
    double j[4];
    DistortionDerivative(lens, x, y, j);
    if (!(j[0] * j[3] - j[1] * j[2] > 0)) return std::nullopt;
    return TDPoint{lens.fx * x + lens.cx, lens.fy * y + lens.cy};
}

Jacobian2 UndistortJacobian(const LensProfile& lens, TDPoint undistorted) {
    double j[4];
    DistortionDerivative(lens, (undistorted.x - lens.cx) / lens.fx, (undistorted.y - lens.cy) / lens.fy, j);
    // In pixels: diag(fx, fy) J diag(1/fx, 1/fy); then inverted.
    const double a = j[0], b = j[1] * lens.fx / lens.fy, c = j[2] * lens.fy / lens.fx, d = j[3];
    const double det = a * d - b * c;
    return {d / det, -b / det, -c / det, a / det};
}

}  // namespace vmd
