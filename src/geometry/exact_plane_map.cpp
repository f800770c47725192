/*
 * Turns the stored calibration of a plane into a 3x3 projective matrix and applies it to image
 * points. ReadPlaneClicks gathers the clicked points and works out the corner order;
 * ExactPlaneMap::Build recomputes the measurement base from them, solves for the matrix and keeps
 * the vanishing points; Real uses both. MakeBasis serves the reading and the building step alike,
 * so the indices in order mean the same corners in each. Real gives usable results only after
 * Build has returned true.
 */
#include "geometry/exact_plane_map.h"

#include <cmath>
#include <utility>

namespace vmd {

namespace {

Homog H(TDPoint p) { return {p.x, p.y, 1}; }

// Serves two purposes: for two points it gives the line through them, for two lines their meeting
// point. Parallel lines such as y = 0 and y = 1 meet at (-1, 0, 0), a direction with weight 0, so
// no division is needed.
Homog Cross(const Homog& a, const Homog& b) {
    return {a.y * b.w - a.w * b.y, a.w * b.x - a.x * b.w, a.x * b.y - a.y * b.x};
}

// The meeting point of line a-b with line c-d.
Homog Meet(const Homog& a, const Homog& b, const Homog& c, const Homog& d) { return Cross(Cross(a, b), Cross(c, d)); }

bool Finite(const Homog& p, long double& x, long double& y) {
    const long double scale = std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.w);
    // Homogeneous coordinates have no fixed scale, so the weight is judged relative to the size of
    // the whole triple. (2, 4, 2) gives (1, 2); (1, 2, 0) is refused and x and y stay untouched.
    if (scale == 0 || std::fabs(p.w) <= scale * 1e-15L) return false;
    x = p.x / p.w;
    y = p.y / p.w;
    return true;
}

struct Basis {
    Homog v1, v2;
    Homog u[4];  // measurement-base corners in construction order: B1, (B1,B2), B2, (B2,B1)
};

Basis MakeBasis(const PlaneClicks& c) {
    using S = PlaneClicks;
    const auto& a = c.at;
    Basis b;
    // Opposite sides of the reference rectangle meet in its vanishing points: sides 1-2 and 3-4 in
    // v1, sides 2-3 and 4-1 in v2.
    b.v1 = Meet(H(a[S::Corner1]), H(a[S::Corner2]), H(a[S::Corner3]), H(a[S::Corner4]));
    b.v2 = Meet(H(a[S::Corner2]), H(a[S::Corner3]), H(a[S::Corner4]), H(a[S::Corner1]));
    Homog b1, b2;
    switch (c.unitFrom) {
    case S::UnitFrom::Corners:
        b1 = H(a[S::Corner1]);
        b2 = H(a[S::Corner3]);
        break;
    case S::UnitFrom::UnitPoints:
        b1 = H(a[S::Unit1]);
        b2 = H(a[S::Unit2]);
        break;
    case S::UnitFrom::BaseLines:
        b1 = Meet(b.v1, H(a[S::LineH1]), b.v2, H(a[S::LineW1]));
        b2 = Meet(b.v1, H(a[S::LineH2]), b.v2, H(a[S::LineW2]));
        break;
    }
    // b1 and b2 are diagonal corners; the other two come from lines through the vanishing points.
    // With b1 = (0, 0), b2 = (4, 2), v1 horizontal and v2 vertical, u[1] is (4, 0) and u[3] is (0,
    // 2).
    b.u[0] = b1;
    b.u[1] = Meet(b.v1, b1, b.v2, b2);
    b.u[2] = b2;
    b.u[3] = Meet(b.v1, b2, b.v2, b1);
    return b;
}

// Solves the 8 unknowns of the projective map sending from[i] to to[i] (h[8] = 1).
bool SolveHomography(const long double (&from)[4][2], const long double (&to)[4][2], long double (&h)[9]) {
    // Each point pair gives two rows, from multiplying u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1)
    // by its denominator, and likewise for v. Column 8 holds the right-hand side.
    long double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const long double x = from[i][0], y = from[i][1], u = to[i][0], v = to[i][1];
        const long double r1[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const long double r2[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        for (int k = 0; k < 9; ++k) {
            a[2 * i][k] = r1[k];
            a[2 * i + 1][k] = r2[k];
        }
    }
    for (int col = 0; col < 8; ++col) {
        int piv = col;
        for (int r = col + 1; r < 8; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
        if (a[piv][col] == 0) return false;
        if (piv != col)
            for (int k = 0; k < 9; ++k) std::swap(a[col][k], a[piv][k]);
        // Clears the column above and below the pivot, so no back substitution is needed and each
        // unknown is one division at the end.
        for (int r = 0; r < 8; ++r) {
            if (r == col) continue;
            const long double m = a[r][col] / a[col][col];
            if (m == 0) continue;
            for (int k = col; k < 9; ++k) a[r][k] -= m * a[col][k];
        }
    }
    for (int i = 0; i < 8; ++i) h[i] = a[i][8] / a[i][i];
    h[8] = 1;
    for (long double v : h)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

std::vector<int> PlaneClicks::MapSlots() const {
    // The four corners are in every case included, because the vanishing points depend on them
    // even when the unit comes from other clicks.
    std::vector<int> s{Corner1, Corner2, Corner3, Corner4};
    if (unitFrom == UnitFrom::UnitPoints) s.insert(s.end(), {Unit1, Unit2});
    if (unitFrom == UnitFrom::BaseLines) s.insert(s.end(), {LineW1, LineW2, LineH1, LineH2});
    return s;
}

std::vector<int> PlaneClicks::CorrectionSlots() const {
    if (!correction) return {};
    return {Other1, Other2, Other3, Other4, CrossPoint};
}

bool ReadPlaneClicks(const TPlane& plane, const TCrossData& cross, long double w, long double h, PlaneClicks& out) {
    const TBaseData& b = plane.Base;
    // Written as !(w > 0) so that a NaN size is refused too.
    if (b.BaseState != 1 || !(w > 0) || !(h > 0)) return false;
    using S = PlaneClicks;
    PlaneClicks c;
    // The record arrays count from 1 and the slots from 0; the loop relies on Corner1 to Corner4
    // being consecutive.
    for (int i = 0; i < 4; ++i) c.at[S::Corner1 + i] = b.BasePoint[i + 1];
    c.at[S::Unit1] = b.BaseUnit[1];
    c.at[S::Unit2] = b.BaseUnit[2];
    c.at[S::LineW1] = b.BaseLineW[1];
    c.at[S::LineW2] = b.BaseLineW[2];
    c.at[S::LineH1] = b.BaseLineH[1];
    c.at[S::LineH2] = b.BaseLineH[2];
    for (int i = 0; i < 4; ++i) c.at[S::Other1 + i] = cross.OtherBasePoint[i + 1];
    c.at[S::CrossPoint] = cross.CrossLinePoint;
    // Base lines take precedence over unit points, but only when both pairs are set. Without
    // BaseUnitSet the default Corners stays.
    if (b.BaseUnitSet == 1) c.unitFrom = (b.BaseLineWSet == 1 && b.BaseLineHSet == 1) ? S::UnitFrom::BaseLines
                                                                                      : S::UnitFrom::UnitPoints;
    c.correction = cross.OtherBaseState == 1 && cross.CrossLineSet == 1;
    c.W = w;
    c.H = h;
    // Each stored measurement-base corner is the computed corner nearest to it.
    const Basis basis = MakeBasis(c);
    long double ux[4], uy[4];
    for (int k = 0; k < 4; ++k)
        if (!Finite(basis.u[k], ux[k], uy[k])) return false;
    // A computed corner is used once, so order stays a permutation even when two stored corners
    // lie close together. One unused corner is left at each pass, so best is never -1 here.
    bool used[4] = {};
    for (int i = 0; i < 4; ++i) {
        const TDPoint s = plane.UnitPoint[i + 1];
        int best = -1;
        long double bestD = 0;
        for (int k = 0; k < 4; ++k) {
            if (used[k]) continue;
            const long double d = std::hypot(ux[k] - s.x, uy[k] - s.y);
            if (best < 0 || d < bestD) {
                best = k;
                bestD = d;
            }
        }
        used[best] = true;
        c.order[i] = best;
    }
    out = c;
    return true;
}

bool ExactPlaneMap::Build(const PlaneClicks& clicks) {
    const Basis b = MakeBasis(clicks);
    long double from[4][2];
    for (int i = 0; i < 4; ++i)
        if (!Finite(b.u[clicks.order[i]], from[i][0], from[i][1])) return false;
    const long double w2 = clicks.W / 2, h2 = clicks.H / 2;
    // W = 200 and H = 100 give (-100, 50), (100, 50), (100, -50), (-100, -50), with the origin at
    // the centre of the base.
    const long double to[4][2] = {{-w2, h2}, {w2, h2}, {w2, -h2}, {-w2, -h2}};
    if (!SolveHomography(from, to, h_)) return false;
    // Keep the weight positive on the measurement base, so that the horizon test below
    // is a sign test.
    if (h_[6] * from[0][0] + h_[7] * from[0][1] + h_[8] < 0)
        for (long double& v : h_) v = -v;
    v1_ = b.v1;
    v2_ = b.v2;
    using S = PlaneClicks;
    const auto& a = clicks.at;
    // Computed whatever clicks.correction says, so a caller should pass a side point to Real only
    // when the neighbouring rectangle and cross line exist.
    v3_ = Meet(H(a[S::Other1]), H(a[S::Other2]), H(a[S::Other3]), H(a[S::Other4]));
    c_ = H(a[S::CrossPoint]);
    return true;
}

bool ExactPlaneMap::Real(TDPoint p, const TDPoint* side, long double& x, long double& y) const {
    Homog q = H(p);
    if (side) {
        // The same three intersections as the correction of the stored points.
        const Homog t1 = Meet(v1_, q, v2_, H(*side));
        const Homog t2 = Meet(v3_, t1, v2_, c_);
        // The right-hand q is still the uncorrected point; it is replaced only after the meeting
        // point has been computed.
        q = Meet(v1_, t2, v3_, q);
    }
    const long double X = h_[0] * q.x + h_[1] * q.y + h_[2] * q.w;
    const long double Y = h_[3] * q.x + h_[4] * q.y + h_[5] * q.w;
    long double W = h_[6] * q.x + h_[7] * q.y + h_[8] * q.w;
    // Homogeneous results carry an arbitrary sign; the side of the horizon is told by
    // the sign of the image point's own weight after normalising it.
    if (q.w == 0) return false;
    // (-2, -4, -1) and (2, 4, 1) are the same point but give weights of opposite sign; dividing by
    // q.w makes the sign test independent of that.
    W /= q.w;
    if (!(W > 0)) return false;
    x = X / q.w / W;
    y = Y / q.w / W;
    return std::isfinite(x) && std::isfinite(y);
}

}  // namespace vmd
