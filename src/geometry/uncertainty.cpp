#include "geometry/uncertainty.h"

#include <algorithm>
#include <cmath>

#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/exact_plane_map.h"
#include "geometry/grid_rounding.h"
#include "geometry/lens_model.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
// Central differences of the smooth long double map: a thousandth of a pixel keeps the
// truncation error far below the rounding of the values shown.
constexpr long double kStep = 1e-3L;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// CalcuSpace rounds an area to 4 decimals of a square metre.
constexpr double kAreaQuantum = 0.0001;
// A corner that the rectangle mode built lies on its construction up to the 4 decimals
// that a work file keeps of it.
constexpr double kBuiltCornerTolerance = 1e-3;  // picture pixels

}  // namespace

// The derivatives of one value: by the clicks of the calibration, in the order of
// clicks_ (x then y of each), and by the item's own clicks.
struct MeasureUncertainty::Grad {
    struct Own {
        TDPoint key;
        long double gx, gy;
    };
    // A rounding that the value passes through: a floored coordinate (axis 0 x, 1 y) or the
    // rounding of an area (axis 2), keyed by its exact value; equal keys are one rounding.
    struct Rounding {
        int axis;
        long double at;
        long double g;
    };
    std::vector<long double> plane;
    std::vector<Own> own;
    std::vector<Rounding> rounding;
};

// A real point with its derivatives dX/dkx, dX/dky, dY/dkx, dY/dky: by the clicks of the
// calibration (4 values a click, in the order of clicks_) and by its own clicks.
struct MeasureUncertainty::Mapped {
    long double x = 0, y = 0;
    long double gridX = 0, gridY = 0;  // the exact coordinates that the walk floors, unstretched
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
    g.rounding.push_back({0, m.gridX, cx});
    g.rounding.push_back({1, m.gridY, cy});
}

void Merge(Grad& into, const Grad& g, long double sign) {
    if (into.plane.size() < g.plane.size()) into.plane.resize(g.plane.size(), 0);
    for (size_t k = 0; k < g.plane.size(); ++k) into.plane[k] += sign * g.plane[k];
    // Items share few clicks: collect them all, HalfWidth joins equal ones.
    for (const auto& e : g.own) into.own.push_back({e.key, sign * e.gx, sign * e.gy});
    for (const auto& r : g.rounding) into.rounding.push_back({r.axis, r.at, sign * r.g});
}

// The common quantum of several values added up: theirs when all have the same, else 0.
// `common` starts negative (nothing added yet).
void JoinQuantum(double& common, double quantum) {
    common = common < 0 ? quantum : (common == quantum ? common : 0);
}

// A corner of the rectangle mode: where the plane's horizontal through one clicked corner
// meets the vertical through the other.
bool BuiltCorner(const TBaseData& base, TDPoint corner, TDPoint a, TDPoint b) {
    TDPoint c;
    if (Inters(base.VanishPoint1, a, base.VanishPoint2, b, c) == 0) return false;
    return Distance(c, corner) < kBuiltCornerTolerance;
}

// A built corner follows its two clicks: it has the real x of one and the y of the other,
// however they are clicked and whatever the calibration. Its x (and its flooring) is
// taken from the clicked corner nearer in x, its y from the other.
Mapped Built(const Mapped& corner, const Mapped& a, const Mapped& b) {
    const bool xOfA = std::fabs(corner.x - a.x) + std::fabs(corner.y - b.y) <=
                      std::fabs(corner.x - b.x) + std::fabs(corner.y - a.y);
    const Mapped& fx = xOfA ? a : b;
    const Mapped& fy = xOfA ? b : a;
    Mapped r;
    r.x = fx.x;
    r.gridX = fx.gridX;
    r.y = fy.y;
    r.gridY = fy.gridY;
    r.plane.assign(fx.plane.size(), 0);
    for (size_t k = 0; k + 3 < fx.plane.size(); k += 4) {
        r.plane[k] = fx.plane[k];
        r.plane[k + 1] = fx.plane[k + 1];
        r.plane[k + 2] = fy.plane[k + 2];
        r.plane[k + 3] = fy.plane[k + 3];
    }
    for (const auto& e : fx.own) r.own.push_back({e.key, e.xx, e.xy, 0, 0});
    for (const auto& e : fy.own) r.own.push_back({e.key, 0, 0, e.yx, e.yy});
    return r;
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
    stepX_ = GridStep(static_cast<double>(w_));
    stepY_ = GridStep(static_cast<double>(h_));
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
        out.x = out.gridX = rx;
        out.y = out.gridY = ry;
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
    out.gridX = out.x;
    out.gridY = out.y;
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

// The squared gradient by a click: by the undistorted point the plane sees, or, with a
// lens, by the click itself through the undistortion's derivative there.
long double MeasureUncertainty::ClickSquare(TDPoint key, long double gx, long double gy) const {
    if (m_.lens) {
        const Jacobian2 j = UndistortJacobian(*m_.lens, key);
        const long double cx = gx * j.a + gy * j.c, cy = gx * j.b + gy * j.d;
        gx = cx;
        gy = cy;
    }
    return gx * gx + gy * gy;
}

double MeasureUncertainty::HalfWidth(const Grad& g, double quantum, double least) const {
    long double sum = 0;
    for (size_t k = 0; 2 * k + 1 < g.plane.size(); ++k)
        sum += ClickSquare(clicks_[k].key, g.plane[2 * k], g.plane[2 * k + 1]);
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
        sum += ClickSquare(key, gx, gy);
    }
    // The roundings: a point that enters the value twice is floored once.
    std::vector<Grad::Rounding> rounding = g.rounding;
    std::sort(rounding.begin(), rounding.end(), [](const Grad::Rounding& a, const Grad::Rounding& b) {
        return a.axis < b.axis || (a.axis == b.axis && a.at < b.at);
    });
    long double grid = 0;
    for (size_t i = 0; i < rounding.size();) {
        const int axis = rounding[i].axis;
        const long double at = rounding[i].at;
        long double gs = 0, size = 0;
        for (; i < rounding.size() && rounding[i].axis == axis && rounding[i].at == at; ++i) {
            gs += rounding[i].g;
            size += std::fabs(rounding[i].g);
        }
        // An outline added and subtracted again cancels, up to the order of the sums.
        if (std::fabs(gs) <= 1e-9L * size) continue;
        // An area is rounded to the nearest quantum, a coordinate floored.
        const long double variance = axis == 2 ? static_cast<long double>(kAreaQuantum) * kAreaQuantum / 12
                                               : FlooringVariance(at, axis == 0 ? stepX_ : stepY_);
        grid += gs * gs * variance;
    }
    double h = static_cast<double>(kCoverageFactor95 * std::sqrt(sigma_ * sigma_ * sum + grid));
    if (grid > 0) h = std::max(WholeStepHalfWidth(h, quantum), least);
    return h;
}

// A length along the plane's horizontal or vertical to within a step is a whole number of
// steps of that axis: the other axis adds at most (|d| + step)² / 2L to it, which is kept
// under a quarter step. 0 for a length that can take any value.
double MeasureUncertainty::LengthQuantum(long double dx, long double dy, double qx, double qy) const {
    const long double len = std::hypot(dx, dy);
    if (!(len > 0)) return std::max(qx, qy);
    auto sq = [](long double v) { return v * v; };
    const bool alongY = sq(std::fabs(dx) + qx) / (2 * len) < qy / 4;
    const bool alongX = sq(std::fabs(dy) + qy) / (2 * len) < qx / 4;
    if (alongX && alongY) return std::max(qx, qy);
    return alongY ? qy : (alongX ? qx : 0);
}

// Gradients of Length, DX and DY. False when a point lies beyond the horizon.
bool MeasureUncertainty::DistanceGradients(int index, Grad (&g)[3], bool& far, double& quantum, bool lengthOnly) const {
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
    quantum = LengthQuantum(dx, dy, stepX_, stepY_);
    if (len > 0) {
        AddPoint(g[0], a, -dx / len, -dy / len);
        AddPoint(g[0], b, dx / len, dy / len);
    }
    if (lengthOnly) return true;
    AddPoint(g[1], a, -Sign(dx), 0);
    AddPoint(g[1], b, Sign(dx), 0);
    AddPoint(g[2], a, 0, -Sign(dy));
    AddPoint(g[2], b, 0, Sign(dy));
    return true;
}

// Gradients of Area (m²) and Perimeter (mm) of the slant-stretched outline.
bool MeasureUncertainty::SpaceGradients(int index, Grad (&g)[2], bool& far, bool& closed,
                                        double& perimeterQuantum, bool areaOnly) const {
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
    }
    closed = n > 1 && s.Points[n - 1] == s.Points[0];
    // A rectangle of the rectangle mode has two clicks, not four.
    const TBaseData& base = m_.plane.Base;
    const std::vector<TDPoint>& p = s.Points;
    if (!side && closed && n == 5 && BuiltCorner(base, p[1], p[0], p[2]) && BuiltCorner(base, p[3], p[2], p[0])) {
        q[1] = Built(q[1], q[0], q[2]);
        q[3] = Built(q[3], q[2], q[0]);
    }
    for (Mapped& e : q) {
        e.x *= kx;
        e.y *= ky;
    }
    // Perimeter: every listed edge.
    perimeterQuantum = -1;
    for (int j = 0; !areaOnly && j + 1 < n; ++j) {
        const long double dx = q[j + 1].x - q[j].x, dy = q[j + 1].y - q[j].y, len = std::hypot(dx, dy);
        if (len == 0) continue;
        AddPoint(g[1], q[j], -dx / len * kx, -dy / len * ky);
        AddPoint(g[1], q[j + 1], dx / len * kx, dy / len * ky);
        JoinQuantum(perimeterQuantum, LengthQuantum(dx, dy, stepX_ * kx, stepY_ * ky));
    }
    perimeterQuantum = std::max(perimeterQuantum, 0.0);
    // Area: the shoelace sum over the listed edges; the closing vertex is the first
    // click again, so the two merge into one.
    if (!closed) return true;
    long double sum = 0;
    for (int j = 0; j + 1 < n; ++j) sum += (q[j + 1].x * q[j].y - q[j].x * q[j + 1].y) / 2;
    const long double sign = Sign(sum) / 1000000;
    for (int j = 0; j + 1 < n; ++j) {
        // d/dq[j] and d/dq[j+1] of (x[j+1] y[j] - x[j] y[j+1]) / 2
        AddPoint(g[0], q[j], -q[j + 1].y / 2 * sign * kx, q[j + 1].x / 2 * sign * ky);
        AddPoint(g[0], q[j + 1], q[j].y / 2 * sign * kx, -q[j].x / 2 * sign * ky);
    }
    g[0].rounding.push_back({2, std::fabs(sum) / 1000000, 1});
    return true;
}

DistanceSpread MeasureUncertainty::Distance(int index) const {
    ErrorFrame frame("MeasureUncertainty::Distance");
    DistanceSpread r;
    if (!valid_ || index < 1 || index > m_.plane.DistanceCount) return r;
    Grad g[3];
    double quantum = 0;
    if (!DistanceGradients(index, g, r.FarFromReference, quantum)) return {kInfinite, kInfinite, kInfinite, true};
    r.Length = HalfWidth(g[0], quantum, quantum > 0 ? quantum : std::max(stepX_, stepY_));
    // DX and DY are differences of floored coordinates: always whole steps.
    r.DX = HalfWidth(g[1], stepX_, stepX_);
    r.DY = HalfWidth(g[2], stepY_, stepY_);
    return r;
}

SpaceSpread MeasureUncertainty::Space(int index) const {
    ErrorFrame frame("MeasureUncertainty::Space");
    SpaceSpread r;
    if (!valid_ || index < 1 || index > m_.plane.SpaceCount) return r;
    Grad g[2];
    bool closed = false;
    double quantum = 0;
    if (!SpaceGradients(index, g, r.FarFromReference, closed, quantum)) return {kInfinite, kInfinite, true};
    r.Area = closed ? HalfWidth(g[0], kAreaQuantum) : 0;
    r.Perimeter = HalfWidth(g[1], quantum, quantum > 0 ? quantum : std::max(stepX_, stepY_));
    return r;
}

double MeasureUncertainty::DistanceHalfWidth(int index) const {
    ErrorFrame frame("MeasureUncertainty::DistanceHalfWidth");
    if (!valid_ || index < 1 || index > m_.plane.DistanceCount) return 0;
    Grad g[3];
    bool far = false;
    double quantum = 0;
    if (!DistanceGradients(index, g, far, quantum, true)) return kInfinite;
    return HalfWidth(g[0], quantum, quantum > 0 ? quantum : std::max(stepX_, stepY_));
}

double MeasureUncertainty::SpaceHalfWidth(int index) const {
    ErrorFrame frame("MeasureUncertainty::SpaceHalfWidth");
    if (!valid_ || index < 1 || index > m_.plane.SpaceCount) return 0;
    Grad g[2];
    bool far = false, closed = false;
    double perimeterQuantum = 0;
    if (!SpaceGradients(index, g, far, closed, perimeterQuantum, true)) return kInfinite;
    return closed ? HalfWidth(g[0], kAreaQuantum) : 0;
}

double MeasureUncertainty::ChainTotal(int index) const {
    ErrorFrame frame("MeasureUncertainty::ChainTotal");
    if (!valid_ || index < 1 || index > m_.plane.DistanceCount) return 0;
    const int32_t count = m_.plane.DistanceCount;
    Grad total;
    double quantum = -1;
    auto add = [&](int32_t k) {
        Grad g[3];
        bool far = false;
        double q = 0;
        if (!DistanceGradients(k, g, far, q, true)) return false;
        Merge(total, g[0], 1);
        JoinQuantum(quantum, q);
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
    return HalfWidth(total, quantum, quantum > 0 ? quantum : std::max(stepX_, stepY_));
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
        double perimeterQuantum = 0;
        if (!SpaceGradients(i, g, far, closed, perimeterQuantum, true)) return kInfinite;
        if (closed) Merge(total, g[0], s.Add == 1 ? 1 : -1);
    }
    // A sum of areas rounded to 4 decimals has 4 decimals too.
    return HalfWidth(total, kAreaQuantum);
}

}  // namespace vmd
