#include "geometry/uncertainty.h"

#include <cmath>

#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/exact_plane_map.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
// Central differences of the smooth long double map: a thousandth of a pixel keeps the
// truncation error far below the rounding of the values shown.
constexpr long double kStep = 1e-3L;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

}  // namespace

// d(value)/d(click.x) and d(value)/d(click.y) of one click.
struct MeasureUncertainty::Grad {
    TDPoint key;
    long double gx = 0, gy = 0;
};

// A real point with its derivatives: for each click, dX/dkx, dX/dky, dY/dkx, dY/dky.
struct MeasureUncertainty::Mapped {
    long double x = 0, y = 0;
    struct Entry {
        TDPoint key;
        long double xx, xy, yx, yy;
    };
    std::vector<Entry> d;
};

// A click of the calibration with the maps built with it moved by +-kStep in x and y.
struct MeasureUncertainty::Click {
    TDPoint key;
    bool shapesMap = false;  // else it shapes only the perspective correction
    ExactPlaneMap plus[2], minus[2];
};

namespace {

using Grad = MeasureUncertainty::Grad;
using Mapped = MeasureUncertainty::Mapped;

void AddGrad(std::vector<Grad>& g, TDPoint key, long double gx, long double gy) {
    for (Grad& e : g)
        if (e.key == key) {
            e.gx += gx;
            e.gy += gy;
            return;
        }
    g.push_back({key, gx, gy});
}

// Adds cx * dX + cy * dY of a mapped point, times `scale`, to a gradient.
void AddPoint(std::vector<Grad>& g, const Mapped& m, long double cx, long double cy) {
    for (const auto& e : m.d) AddGrad(g, e.key, cx * e.xx + cy * e.yx, cx * e.xy + cy * e.yy);
}

void Merge(std::vector<Grad>& into, const std::vector<Grad>& g, long double sign) {
    for (const Grad& e : g) AddGrad(into, e.key, sign * e.gx, sign * e.gy);
}

long double Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

MeasureUncertainty::MeasureUncertainty(const MeasureContext& m, double sigma) : m_(m), sigma_(sigma) {
    ErrorFrame frame("MeasureUncertainty");
    w_ = StrToVal(m.wText);
    h_ = StrToVal(m.hText);
    PlaneClicks pc;
    if (!ReadPlaneClicks(m.plane, m.cross, w_, h_, pc)) return;
    base_ = std::make_unique<ExactPlaneMap>();
    if (!base_->Build(pc)) return;
    auto collect = [&](const std::vector<int>& slots, bool shapesMap) {
        for (int s : slots) {
            const TDPoint key = pc.at[s];
            bool known = false;
            for (const Click& c : clicks_) known = known || c.key == key;
            if (known) continue;
            Click c;
            c.key = key;
            c.shapesMap = shapesMap;
            for (int axis = 0; axis < 2; ++axis) {
                for (int dir = 0; dir < 2; ++dir) {
                    PlaneClicks moved = pc;
                    for (TDPoint& p : moved.at) {
                        if (!(p == key)) continue;
                        (axis == 0 ? p.x : p.y) += dir == 0 ? kStep : -kStep;
                    }
                    if (!(dir == 0 ? c.plus : c.minus)[axis].Build(moved)) return false;
                }
            }
            clicks_.push_back(std::move(c));
        }
        return true;
    };
    valid_ = collect(pc.MapSlots(), true) && collect(pc.CorrectionSlots(), false);
}

MeasureUncertainty::~MeasureUncertainty() = default;

bool MeasureUncertainty::MapPoint(TDPoint p, const TDPoint* side, Mapped& out) const {
    out.d.clear();
    if (!base_->Real(p, side, out.x, out.y)) return false;
    auto diff = [&](const ExactPlaneMap& plus, const ExactPlaneMap& minus, TDPoint pp, TDPoint pm, const TDPoint* sp,
                    const TDPoint* sm, long double& dx, long double& dy) {
        long double x1, y1, x2, y2;
        if (!plus.Real(pp, sp, x1, y1) || !minus.Real(pm, sm, x2, y2)) return false;
        dx = (x1 - x2) / (2 * kStep);
        dy = (y1 - y2) / (2 * kStep);
        return true;
    };
    // A moved point of the item itself, or its side projection position.
    auto own = [&](TDPoint key, bool isSide) {
        Mapped::Entry e{key, 0, 0, 0, 0};
        for (int axis = 0; axis < 2; ++axis) {
            TDPoint a = key, b = key;
            (axis == 0 ? a.x : a.y) += static_cast<double>(kStep);
            (axis == 0 ? b.x : b.y) -= static_cast<double>(kStep);
            // The step as stored in doubles, so the difference quotient divides by it.
            const long double actual = axis == 0 ? static_cast<long double>(a.x) - b.x
                                                 : static_cast<long double>(a.y) - b.y;
            long double dx, dy;
            if (isSide) {
                if (!diff(*base_, *base_, p, p, &a, &b, dx, dy)) return false;
            } else if (!diff(*base_, *base_, a, b, side, side, dx, dy)) {
                return false;
            }
            dx *= 2 * kStep / actual;
            dy *= 2 * kStep / actual;
            (axis == 0 ? e.xx : e.xy) = dx;
            (axis == 0 ? e.yx : e.yy) = dy;
        }
        out.d.push_back(e);
        return true;
    };
    if (!own(p, false)) return false;
    if (side && !own(*side, true)) return false;
    for (const Click& c : clicks_) {
        if (!c.shapesMap && !side) continue;
        Mapped::Entry e{c.key, 0, 0, 0, 0};
        if (!diff(c.plus[0], c.minus[0], p, p, side, side, e.xx, e.yx)) return false;
        if (!diff(c.plus[1], c.minus[1], p, p, side, side, e.xy, e.yy)) return false;
        out.d.push_back(e);
    }
    return true;
}

double MeasureUncertainty::HalfWidth(const std::vector<Grad>& g) const {
    long double sum = 0;
    for (const Grad& e : g) sum += e.gx * e.gx + e.gy * e.gy;
    return static_cast<double>(kCoverageFactor95 * sigma_ * std::sqrt(sum));
}

// Gradients of Length, DX and DY. False when a point lies beyond the horizon.
bool MeasureUncertainty::DistanceGradients(int index, std::vector<Grad> (&g)[3], bool& far) const {
    const TDistance& d = At(m_.plane.DistanceArry, index);
    // The correction as stored: when its construction lines were parallel the stored
    // points are the item's own, and so are the derivatives.
    const bool corrected = HoseiInForce(m_.plane, m_.cross, d.Hosei) && !(d.HoseiP1 == d.P1 && d.HoseiP2 == d.P2);
    const TDPoint* side = corrected ? &d.SidePoint : nullptr;
    Mapped a, b;
    if (!MapPoint(d.P1, side, a) || !MapPoint(d.P2, side, b)) {
        far = true;
        return false;
    }
    auto beyond = [&](const Mapped& p) {
        return std::fabs(p.x) > w_ / 2 + 3 * w_ || std::fabs(p.y) > h_ / 2 + 3 * h_;
    };
    far = beyond(a) || beyond(b);
    const long double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len > 0) {
        AddPoint(g[0], a, -dx / len, -dy / len);
        AddPoint(g[0], b, dx / len, dy / len);
    }
    AddPoint(g[1], a, -Sign(dx), 0);
    AddPoint(g[1], b, Sign(dx), 0);
    AddPoint(g[2], a, 0, -Sign(dy));
    AddPoint(g[2], b, 0, Sign(dy));
    return true;
}

// Gradients of Area (m²) and Perimeter (mm) of the slant-stretched outline.
bool MeasureUncertainty::SpaceGradients(int index, std::vector<Grad> (&g)[2], bool& far, bool& closed) const {
    const TSpace& s = At(m_.plane.SpaceArry, index);
    const int n = s.Count;
    closed = false;
    if (n < 1 || static_cast<int>(s.Points.size()) < n) return true;
    bool corrected = HoseiInForce(m_.plane, m_.cross, s.Hosei) && static_cast<int>(s.HoseiPoints.size()) >= n;
    if (corrected) {
        bool moved = false;
        for (int j = 0; j < n; ++j) moved = moved || !(s.HoseiPoints[j] == s.Points[j]);
        corrected = moved;
    }
    const TDPoint* side = corrected ? &s.SidePoint : nullptr;
    const long double kx = 1 / std::cos(kPi * s.SlantH / 180), ky = 1 / std::cos(kPi * s.SlantV / 180);
    std::vector<Mapped> q(static_cast<size_t>(n));
    far = false;
    for (int j = 0; j < n; ++j) {
        if (!MapPoint(s.Points[j], side, q[j])) {
            far = true;
            return false;
        }
        far = far || std::fabs(q[j].x) > w_ / 2 + 3 * w_ || std::fabs(q[j].y) > h_ / 2 + 3 * h_;
        q[j].x *= kx;
        q[j].y *= ky;
    }
    // Perimeter: every listed edge.
    for (int j = 0; j + 1 < n; ++j) {
        const long double dx = q[j + 1].x - q[j].x, dy = q[j + 1].y - q[j].y, len = std::hypot(dx, dy);
        if (len == 0) continue;
        AddPoint(g[1], q[j], -dx / len * kx, -dy / len * ky);
        AddPoint(g[1], q[j + 1], dx / len * kx, dy / len * ky);
    }
    // Area: the shoelace sum over the listed edges; the closing vertex is the first
    // click again, so the two merge into one.
    closed = n > 1 && s.Points[n - 1] == s.Points[0];
    if (!closed) return true;
    long double sum = 0;
    for (int j = 0; j + 1 < n; ++j) sum += (q[j + 1].x * q[j].y - q[j].x * q[j + 1].y) / 2;
    const long double sign = Sign(sum) / 1000000;
    for (int j = 0; j + 1 < n; ++j) {
        // d/dq[j] and d/dq[j+1] of (x[j+1] y[j] - x[j] y[j+1]) / 2
        AddPoint(g[0], q[j], -q[j + 1].y / 2 * sign * kx, q[j + 1].x / 2 * sign * ky);
        AddPoint(g[0], q[j + 1], q[j].y / 2 * sign * kx, -q[j].x / 2 * sign * ky);
    }
    return true;
}

DistanceSpread MeasureUncertainty::Distance(int index) const {
    ErrorFrame frame("MeasureUncertainty::Distance");
    DistanceSpread r;
    if (!valid_ || index < 1 || index > m_.plane.DistanceCount) return r;
    std::vector<Grad> g[3];
    if (!DistanceGradients(index, g, r.FarFromReference)) return {kInfinite, kInfinite, kInfinite, true};
    r.Length = HalfWidth(g[0]);
    r.DX = HalfWidth(g[1]);
    r.DY = HalfWidth(g[2]);
    return r;
}

SpaceSpread MeasureUncertainty::Space(int index) const {
    ErrorFrame frame("MeasureUncertainty::Space");
    SpaceSpread r;
    if (!valid_ || index < 1 || index > m_.plane.SpaceCount) return r;
    std::vector<Grad> g[2];
    bool closed = false;
    if (!SpaceGradients(index, g, r.FarFromReference, closed)) return {kInfinite, kInfinite, true};
    r.Area = closed ? HalfWidth(g[0]) : 0;
    r.Perimeter = HalfWidth(g[1]);
    return r;
}

double MeasureUncertainty::ChainTotal(int index) const {
    ErrorFrame frame("MeasureUncertainty::ChainTotal");
    if (!valid_ || index < 1 || index > m_.plane.DistanceCount) return 0;
    const int32_t count = m_.plane.DistanceCount;
    std::vector<Grad> total;
    auto add = [&](int32_t k) {
        std::vector<Grad> g[3];
        bool far = false;
        if (!DistanceGradients(k, g, far)) return false;
        Merge(total, g[0], 1);
        return true;
    };
    if (!add(index)) return kInfinite;
    // The same walk as the chain sums: cut after as many steps as there are distances.
    const TDistance& d = At(m_.plane.DistanceArry, index);
    for (int forward = 0; forward < 2; ++forward) {
        int32_t k = forward ? d.Next : d.Prev;
        for (int32_t steps = 0; k > 0 && k <= count && steps < count; ++steps) {
            if (!add(k)) return kInfinite;
            const TDistance& e = At(m_.plane.DistanceArry, k);
            k = forward ? e.Next : e.Prev;
        }
    }
    return HalfWidth(total);
}

double MeasureUncertainty::AreaTotal(int group) const {
    ErrorFrame frame("MeasureUncertainty::AreaTotal");
    if (!valid_) return 0;
    std::vector<Grad> total;
    for (int32_t i = 1; i <= m_.plane.SpaceCount; ++i) {
        const TSpace& s = At(m_.plane.SpaceArry, i);
        if (s.Group != group) continue;
        std::vector<Grad> g[2];
        bool far = false, closed = false;
        if (!SpaceGradients(i, g, far, closed)) return kInfinite;
        if (closed) Merge(total, g[0], s.Add == 1 ? 1 : -1);
    }
    return HalfWidth(total);
}

}  // namespace vmd
