#include <string>

#include "geometry/calibration.h"
#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// Parallel construction lines end the whole mapping; the point then maps to (0, 0).
struct Parallel {};

// The sign of the turn from the direction v->m to the direction v->p, the same as the sign
// of Angle2(Angle(v, m), Angle(v, p)) but without two arc tangents. The two can differ only
// when p lies on the line v-m up to rounding, where either neighbouring grid value is right.
int SideSign(TDPoint v, TDPoint m, TDPoint p) {
    const long double cross = (static_cast<long double>(m.x) - v.x) * (static_cast<long double>(p.y) - v.y) -
                              (static_cast<long double>(m.y) - v.y) * (static_cast<long double>(p.x) - v.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

TDPoint Meet(TDPoint a, TDPoint b, TDPoint c, TDPoint d) {
    TDPoint r;
    if (!IntersLines(a, b, c, d, r)) throw Parallel{};
    return r;
}

// One coordinate: the walk through the perspective grid away from the centre in
// half-steps, then the bisection of the strip that holds p.
struct AxisWalk {
    TDPoint vs;         // vanishing point of the lines across the walk: sign tests, bisection
    TDPoint vc;         // vanishing point of the side lines: construction of each step
    TDPoint sideA;      // the side line that A' lands on (through vc)
    TDPoint sideB;      // the side line that B' lands on (through vc)
    TDPoint a, b;       // start corners
    TDPoint l, r;       // the middle line's ends
    bool towardsMinus;  // downwards or left: the bisection measures from the new line
    double half;
};

double Walk(const AxisWalk& w, TDPoint p, TDPoint o, double d0, const DeltaTrace* trace) {
    TDPoint a = w.a, b = w.b, l = w.l, r = w.r, c = o, m;
    const int s0 = SignOf(d0);
    auto crossed = [&](TDPoint linePoint) { return SideSign(w.vs, linePoint, p) != s0; };
    auto bisect = [&](TDPoint newA, TDPoint newB, TDPoint prevA, TDPoint prevB, int n) {
        if (w.towardsMinus) return _GetDivDelta(p, newA, newB, prevB, prevA, w.vs, w.half) - n * w.half;
        return _GetDivDelta(p, prevA, prevB, newB, newA, w.vs, w.half) + (n - 1) * w.half;
    };
    int n = 0;
    while (true) {
        const TDPoint a2 = Meet(a, c, w.vc, w.sideA);
        const TDPoint b2 = Meet(b, c, w.vc, w.sideB);
        a = b2;
        b = a2;
        m = Meet(a, b, w.vc, o);
        ++n;
        if (trace && *trace) (*trace)(w.vs, Polar(m, Angle(w.vs, m), 5000));
        if (crossed(m)) return bisect(a, b, l, r, n);
        const TDPoint l2 = Meet(l, m, w.vc, w.sideA);
        const TDPoint r2 = Meet(r, m, w.vc, w.sideB);
        l = r2;
        r = l2;
        c = Meet(l, r, w.vc, o);
        ++n;
        if (crossed(c)) return bisect(l, r, a, b, n);
        if (n > 2000) break;
    }
    return w.towardsMinus ? -n * w.half : (n - 1) * w.half;
}

}  // namespace

double _GetDivDelta(TDPoint p, TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint v, double half) try {
    double sum = 0;
    double step = half;
    while (true) {
        TDPoint m;
        if (!IntersLines(a, c, b, d, m)) return sum;
        step = step / 2;
        TDPoint n1, n2;
        if (!IntersLines(a, d, v, m, n1) || !IntersLines(b, c, v, m, n2)) return 0;
        if (SideSign(v, m, a) == SideSign(v, m, p)) {
            d = n1;
            c = n2;
        } else {
            sum = sum + step;
            a = n1;
            b = n2;
        }
        if (step < 1) return sum;
    }
} VMD_TRAIL("_GetDivDelta")

void GetDelta(const TPlane& plane, std::string_view wText, std::string_view hText, TDPoint p, TDPoint& r,
              const DeltaTrace* trace) {
    int process = 0;
    ErrorFrame frame("GetDelta  [process = %d]", process);
    r = TDPoint{0, 0};
    const double h = StrToVal(hText);
    const TDPoint* u = plane.UnitPoint;
    const TDPoint o = plane.UnitCenter;
    const TDPoint v1 = plane.Base.VanishPoint1;
    const TDPoint v2 = plane.Base.VanishPoint2;
    try {
        const double dy0 = SideSign(v1, o, p);
        const bool down = (v1.x < o.x && dy0 > 0) || (v1.x > o.x && dy0 < 0);
        process = down ? 1 : 2;
        AxisWalk vertical{v1, v2, u[3], u[4], down ? u[1] : u[4], down ? u[2] : u[3],
                          Meet(u[1], u[4], v1, o), Meet(u[2], u[3], v1, o), down, h / 2};
        const double y = Walk(vertical, p, o, dy0, trace);

        const double w = StrToVal(wText);
        const double dx0 = SideSign(v2, o, p);
        const bool left = (v2.y < o.y && dx0 > 0) || (v2.y > o.y && dx0 < 0);
        process = left ? 3 : 4;
        AxisWalk horizontal{v2, v1, u[3], u[2], left ? u[2] : u[1], left ? u[3] : u[4],
                            Meet(u[1], u[2], v2, o), Meet(u[3], u[4], v2, o), left, w / 2};
        const double x = Walk(horizontal, p, o, dx0, trace);
        r = DPoint(x, y);
    } catch (const Parallel&) {
        r = TDPoint{0, 0};
    }
}

}  // namespace vmd
