#include "geometry/uncertainty.h"

#include <algorithm>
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

// The derivatives of one value: by the clicks of the calibration, in the order of
// clicks_ (x then y of each), and by the item's own clicks.
struct MeasureUncertainty::Grad {
    struct Own {
        TDPoint key;
        long double gx, gy;
    };
    std::vector<long double> plane;
    std::vector<Own> own;
};

// A real point with its derivatives dX/dkx, dX/dky, dY/dkx, dY/dky: by the clicks of the
// calibration (4 values a click, in the order of clicks_) and by its own clicks.
struct MeasureUncertainty::Mapped {
    long double x = 0, y = 0;
    struct Own {
        TDPoint key;
        long double xx, xy, yx, yy;
    };
    std::vector<long double> plane;
    std::vector<Own> own;
};

// A click of the calibration with the maps built with it moved by +-kStep in x and y,
// and the derivatives of the map's coefficients that follow.
struct MeasureUncertainty::Click {
    TDPoint key;
    bool shapesMap = false;  // else it shapes only the perspective correction
    ExactPlaneMap plus[2], minus[2];
    long double step[2] = {};  // the x and y steps as stored in doubles
    long double dh[2][9] = {};
};

namespace {

using Grad = MeasureUncertainty::Grad;
using Mapped = MeasureUncertainty::Mapped;

void AddOwn(std::vector<Grad::Own>& g, TDPoint key, long double gx, long double gy) {
    for (Grad::Own& e : g)
        if (e.key == key) {
            e.gx += gx;
            e.gy += gy;
            return;
        }
    g.push_back({key, gx, gy});
}

// Adds cx * dX + cy * dY of a mapped point to a gradient.
void AddPoint(Grad& g, const Mapped& m, long double cx, long double cy) {
    if (g.plane.size() < m.plane.size() / 2) g.plane.resize(m.plane.size() / 2, 0);
    for (size_t k = 0, n = m.plane.size() / 4; k < n; ++k) {
        const long double* d = &m.plane[4 * k];
        g.plane[2 * k] += cx * d[0] + cy * d[2];
        g.plane[2 * k + 1] += cx * d[1] + cy * d[3];
    }
    for (const auto& e : m.own) AddOwn(g.own, e.key, cx * e.xx + cy * e.yx, cx * e.xy + cy * e.yy);
}

void Merge(Grad& into, const Grad& g, long double sign) {
    if (into.plane.size() < g.plane.size()) into.plane.resize(g.plane.size(), 0);
    for (size_t k = 0; k < g.plane.size(); ++k) into.plane[k] += sign * g.plane[k];
    // Items share few clicks: collect them all, HalfWidth joins equal ones.
    for (const auto& e : g.own) into.own.push_back({e.key, sign * e.gx, sign * e.gy});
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
                long double moved[2] = {};
                for (int dir = 0; dir < 2; ++dir) {
                    PlaneClicks at = pc;
                    for (TDPoint& p : at.at) {
                        if (!(p == key)) continue;
                        double& v = axis == 0 ? p.x : p.y;
                        v += dir == 0 ? kStep : -kStep;
                        moved[dir] = v;
                    }
                    if (!(dir == 0 ? c.plus : c.minus)[axis].Build(at)) return false;
                }
                // The step as stored in doubles.
                const long double step = c.step[axis] = moved[0] - moved[1];
                for (int i = 0; i < 9; ++i)
                    c.dh[axis][i] = (c.plus[axis].Coefficients()[i] - c.minus[axis].Coefficients()[i]) / step;
            }
            clicks_.push_back(std::move(c));
        }
        return true;
    };
    valid_ = collect(pc.MapSlots(), true) && collect(pc.CorrectionSlots(), false);
}

MeasureUncertainty::~MeasureUncertainty() = default;

bool MeasureUncertainty::MapPoint(TDPoint p, const TDPoint* side, Mapped& out) const {
    out.plane.assign(4 * clicks_.size(), 0);
    out.own.clear();
    // A click of the item at the very place of a calibration click is that click.
    auto addOwn = [&](TDPoint key, long double xx, long double xy, long double yx, long double yy) {
        for (size_t k = 0; k < clicks_.size(); ++k) {
            if (!(clicks_[k].key == key)) continue;
            long double* d = &out.plane[4 * k];
            d[0] += xx;
            d[1] += xy;
            d[2] += yx;
            d[3] += yy;
            return;
        }
        out.own.push_back({key, xx, xy, yx, yy});
    };
    if (!side) {
        // The projective map and its derivatives in closed form.
        const long double(&h)[9] = base_->Coefficients();
        const long double x = p.x, y = p.y;
        const long double w = h[6] * x + h[7] * y + h[8];
        if (!(w > 0)) return false;
        const long double rx = (h[0] * x + h[1] * y + h[2]) / w, ry = (h[3] * x + h[4] * y + h[5]) / w;
        out.x = rx;
        out.y = ry;
        addOwn(p, (h[0] - rx * h[6]) / w, (h[1] - rx * h[7]) / w, (h[3] - ry * h[6]) / w, (h[4] - ry * h[7]) / w);
        for (size_t k = 0; k < clicks_.size(); ++k) {
            if (!clicks_[k].shapesMap) continue;
            for (int axis = 0; axis < 2; ++axis) {
                const long double* dh = clicks_[k].dh[axis];
                const long double dw = dh[6] * x + dh[7] * y + dh[8];
                out.plane[4 * k + axis] += (dh[0] * x + dh[1] * y + dh[2] - rx * dw) / w;
                out.plane[4 * k + 2 + axis] += (dh[3] * x + dh[4] * y + dh[5] - ry * dw) / w;
            }
        }
        return std::isfinite(rx) && std::isfinite(ry);
    }
    // Through the perspective correction: central differences of the exact construction.
    if (!base_->Real(p, side, out.x, out.y)) return false;
    auto diff = [&](const ExactPlaneMap& plus, const ExactPlaneMap& minus, TDPoint pp, TDPoint pm, const TDPoint* sp,
                    const TDPoint* sm, long double step, long double& dx, long double& dy) {
        long double x1, y1, x2, y2;
        if (!plus.Real(pp, sp, x1, y1) || !minus.Real(pm, sm, x2, y2)) return false;
        dx = (x1 - x2) / step;
        dy = (y1 - y2) / step;
        return true;
    };
    // A moved point of the item itself, or its side projection position.
    auto own = [&](TDPoint key, bool isSide) {
        long double d[2][2];
        for (int axis = 0; axis < 2; ++axis) {
            TDPoint a = key, b = key;
            (axis == 0 ? a.x : a.y) += static_cast<double>(kStep);
            (axis == 0 ? b.x : b.y) -= static_cast<double>(kStep);
            const long double step = axis == 0 ? static_cast<long double>(a.x) - b.x
                                               : static_cast<long double>(a.y) - b.y;
            const bool ok = isSide ? diff(*base_, *base_, p, p, &a, &b, step, d[0][axis], d[1][axis])
                                   : diff(*base_, *base_, a, b, side, side, step, d[0][axis], d[1][axis]);
            if (!ok) return false;
        }
        addOwn(key, d[0][0], d[0][1], d[1][0], d[1][1]);
        return true;
    };
    if (!own(p, false) || !own(*side, true)) return false;
    for (size_t k = 0; k < clicks_.size(); ++k) {
        const Click& c = clicks_[k];
        long double* d = &out.plane[4 * k];
        long double e[4];
        if (!diff(c.plus[0], c.minus[0], p, p, side, side, c.step[0], e[0], e[2])) return false;
        if (!diff(c.plus[1], c.minus[1], p, p, side, side, c.step[1], e[1], e[3])) return false;
        for (int i = 0; i < 4; ++i) d[i] += e[i];
    }
    return true;
}

double MeasureUncertainty::HalfWidth(const Grad& g) const {
    long double sum = 0;
    for (long double v : g.plane) sum += v * v;
    std::vector<Grad::Own> own = g.own;
    std::sort(own.begin(), own.end(), [](const Grad::Own& a, const Grad::Own& b) {
        return a.key.x < b.key.x || (a.key.x == b.key.x && a.key.y < b.key.y);
    });
    for (size_t i = 0; i < own.size();) {
        long double gx = 0, gy = 0;
        const TDPoint key = own[i].key;
        for (; i < own.size() && own[i].key == key; ++i) {
            gx += own[i].gx;
            gy += own[i].gy;
        }
        sum += gx * gx + gy * gy;
    }
    return static_cast<double>(kCoverageFactor95 * sigma_ * std::sqrt(sum));
}

// Gradients of Length, DX and DY. False when a point lies beyond the horizon.
bool MeasureUncertainty::DistanceGradients(int index, Grad (&g)[3], bool& far) const {
    const TDistance& d = At(m_.plane.DistanceList, index);
    // The correction as stored: when its construction lines were parallel the stored
    // points are the item's own, and so are the derivatives.
    const bool corrected = CorrectionInForce(m_.plane, m_.cross, d.CorrectionOn) && !(d.CorrectedP1 == d.P1 && d.CorrectedP2 == d.P2);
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
bool MeasureUncertainty::SpaceGradients(int index, Grad (&g)[2], bool& far, bool& closed) const {
    const TSpace& s = At(m_.plane.SpaceList, index);
    const int n = s.Count;
    closed = false;
    if (n < 1 || static_cast<int>(s.Points.size()) < n) return true;
    bool corrected = CorrectionInForce(m_.plane, m_.cross, s.CorrectionOn) && static_cast<int>(s.CorrectedPoints.size()) >= n;
    if (corrected) {
        bool moved = false;
        for (int j = 0; j < n; ++j) moved = moved || !(s.CorrectedPoints[j] == s.Points[j]);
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
    Grad g[3];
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
    Grad g[2];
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
    Grad total;
    auto add = [&](int32_t k) {
        Grad g[3];
        bool far = false;
        if (!DistanceGradients(k, g, far)) return false;
        Merge(total, g[0], 1);
        return true;
    };
    if (!add(index)) return kInfinite;
    // The same walk as the chain sums: cut after as many steps as there are distances.
    const TDistance& d = At(m_.plane.DistanceList, index);
    for (int forward = 0; forward < 2; ++forward) {
        int32_t k = forward ? d.Next : d.Prev;
        for (int32_t steps = 0; k > 0 && k <= count && steps < count; ++steps) {
            if (!add(k)) return kInfinite;
            const TDistance& e = At(m_.plane.DistanceList, k);
            k = forward ? e.Next : e.Prev;
        }
    }
    return HalfWidth(total);
}

double MeasureUncertainty::AreaTotal(int group) const {
    ErrorFrame frame("MeasureUncertainty::AreaTotal");
    if (!valid_) return 0;
    Grad total;
    for (int32_t i = 1; i <= m_.plane.SpaceCount; ++i) {
        const TSpace& s = At(m_.plane.SpaceList, i);
        if (s.Group != group) continue;
        Grad g[2];
        bool far = false, closed = false;
        if (!SpaceGradients(i, g, far, closed)) return kInfinite;
        if (closed) Merge(total, g[0], s.Add == 1 ? 1 : -1);
    }
    return HalfWidth(total);
}

}  // namespace vmd
