#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/calibration.h"
#include "geometry/error_trail.h"
#include "geometry/kept_points.h"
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

// The construction lines of a walk depend only on the calibration, not on the point
// being mapped: they are built once and shared by every point of a repaint. The values
// are exactly those the walk would compute for each point.
struct WalkStep {
    TDPoint a, b, m;  // after the edge step: the new line a-b and its middle point m
    TDPoint l, r, c;  // after the middle step: the new line l-r and its middle point c
};

// One node of the bisection of a strip: its diagonals' meeting point m and the middle
// line's ends n1 (on side a-d) and n2 (on side b-c). Like the walk, the subdivision
// depends only on the calibration; a point only chooses which half to descend into.
struct BisectNode {
    enum State : uint8_t { Unknown, DiagonalsParallel, SideParallel, Ready };
    State state = Unknown;
    int aSign = 0;  // side of line v-m on which corner a lies
    TDPoint m, n1, n2;
    std::unique_ptr<BisectNode> child[2];

    void compute(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint v) {
        if (!IntersLines(a, c, b, d, m)) {
            state = DiagonalsParallel;
            return;
        }
        if (!IntersLines(a, d, v, m, n1) || !IntersLines(b, c, v, m, n2)) {
            state = SideParallel;
            return;
        }
        aSign = SideSign(v, m, a);
        state = Ready;
    }
};

// Keeps memory bounded for pictures with very many points: beyond this many nodes the
// bisection is computed without being kept.
constexpr size_t kMaxBisectNodes = 200000;

// The bisection halves the strip until a step is below one unit: about 30 halvings for a
// wall of 1,000 km. A size that is not finite never gets there (infinity halved stays
// infinity) and a work file can carry one, so the halving stops here whatever it is given.
constexpr int kMaxHalvings = 64;

// The same result as PlaneCoordinateOnAxis(p, a, b, c, d, v, half), walking the shared tree.
double DivDeltaShared(BisectNode& root, size_t& nodeBudget, TDPoint p, TDPoint a, TDPoint b, TDPoint c, TDPoint d,
                      TDPoint v, double half) {
    double sum = 0;
    double step = half;
    BisectNode* node = &root;
    BisectNode scratch;
    for (int halvings = 0; halvings < kMaxHalvings; ++halvings) {
        if (node->state == BisectNode::Unknown) node->compute(a, b, c, d, v);
        if (node->state == BisectNode::DiagonalsParallel) return sum;
        step = step / 2;
        if (node->state == BisectNode::SideParallel) return 0;
        int branch = 0;
        if (node->aSign == SideSign(v, node->m, p)) {
            d = node->n1;
            c = node->n2;
        } else {
            sum = sum + step;
            a = node->n1;
            b = node->n2;
            branch = 1;
        }
        if (step < 1) return sum;
        if (node == &scratch || (!node->child[branch] && nodeBudget == 0)) {
            scratch = BisectNode{};
            node = &scratch;
            continue;
        }
        if (!node->child[branch]) {
            node->child[branch] = std::make_unique<BisectNode>();
            --nodeBudget;
        }
        node = node->child[branch].get();
    }
    return sum;
}

struct WalkLines {
    AxisWalk key;
    TDPoint o;
    std::vector<WalkStep> steps;
    std::vector<std::unique_ptr<BisectNode>> edgeStrips;    // strip between step k's edge line and the line before
    std::vector<std::unique_ptr<BisectNode>> middleStrips;  // strip between step k's middle line and its edge line
    size_t nodeBudget = kMaxBisectNodes;
    int failedAt = 0;  // half-step whose construction lines were parallel; 0 = none yet

    bool matches(const AxisWalk& w, TDPoint centre) const {
        return key.vs == w.vs && key.vc == w.vc && key.sideA == w.sideA && key.sideB == w.sideB && key.a == w.a &&
               key.b == w.b && key.l == w.l && key.r == w.r && o == centre;
    }

    void push(const WalkStep& s) {
        steps.push_back(s);
        edgeStrips.push_back(std::make_unique<BisectNode>());
        middleStrips.push_back(std::make_unique<BisectNode>());
    }

    // Makes steps[k] available; false when its edge (or middle) construction failed.
    void extendTo(size_t k) {
        while (steps.size() <= k && failedAt == 0) {
            const int n = static_cast<int>(steps.size()) * 2;
            const WalkStep prev = steps.empty() ? WalkStep{key.a, key.b, {}, key.l, key.r, o} : steps.back();
            WalkStep s;
            if (!IntersLines(prev.a, prev.c, key.vc, key.sideA, s.b) ||
                !IntersLines(prev.b, prev.c, key.vc, key.sideB, s.a) || !IntersLines(s.a, s.b, key.vc, o, s.m)) {
                failedAt = n + 1;
                return;
            }
            if (!IntersLines(prev.l, s.m, key.vc, key.sideA, s.r) || !IntersLines(prev.r, s.m, key.vc, key.sideB, s.l) ||
                !IntersLines(s.l, s.r, key.vc, o, s.c)) {
                push(s);  // the edge half of this step is usable
                failedAt = n + 2;
                return;
            }
            push(s);
        }
    }
};

WalkLines& LinesFor(const AxisWalk& w, TDPoint o) {
    // Room for the four walks of two planes (the two-plane setting draws both).
    static thread_local WalkLines cache[8];
    static thread_local int next = 0;
    for (WalkLines& lines : cache)
        if (!lines.steps.empty() || lines.failedAt != 0)
            if (lines.matches(w, o)) return lines;
    WalkLines& lines = cache[next];
    next = (next + 1) % 8;
    lines = WalkLines{};
    lines.key = w;
    lines.o = o;
    return lines;
}

double Walk(const AxisWalk& w, TDPoint p, TDPoint o, double d0, const DeltaTrace* trace) {
    WalkLines& lines = LinesFor(w, o);
    const int s0 = SignOf(d0);
    auto crossed = [&](TDPoint linePoint) { return SideSign(w.vs, linePoint, p) != s0; };
    auto bisect = [&](BisectNode& strip, TDPoint newA, TDPoint newB, TDPoint prevA, TDPoint prevB, int n) {
        if (w.towardsMinus)
            return DivDeltaShared(strip, lines.nodeBudget, p, newA, newB, prevB, prevA, w.vs, w.half) - n * w.half;
        return DivDeltaShared(strip, lines.nodeBudget, p, prevA, prevB, newB, newA, w.vs, w.half) + (n - 1) * w.half;
    };
    int n = 0;
    for (size_t k = 0;; ++k) {
        lines.extendTo(k);
        if (lines.failedAt == n + 1) throw Parallel{};
        const WalkStep& s = lines.steps[k];
        const TDPoint prevL = k == 0 ? w.l : lines.steps[k - 1].l;
        const TDPoint prevR = k == 0 ? w.r : lines.steps[k - 1].r;
        ++n;
        if (trace && *trace) (*trace)(w.vs, Polar(s.m, Angle(w.vs, s.m), 5000));
        if (crossed(s.m)) return bisect(*lines.edgeStrips[k], s.a, s.b, prevL, prevR, n);
        if (lines.failedAt == n + 1) throw Parallel{};
        ++n;
        if (crossed(s.c)) return bisect(*lines.middleStrips[k], s.l, s.r, s.a, s.b, n);
        if (n > 2000) break;
    }
    return w.towardsMinus ? -n * w.half : (n - 1) * w.half;
}

}  // namespace

double PlaneCoordinateOnAxis(TDPoint p, TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint v, double half) try {
    double sum = 0;
    double step = half;
    for (int halvings = 0; halvings < kMaxHalvings; ++halvings) {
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
    return sum;
} VMD_TRAIL("_GetDivDelta")

namespace {

void MapPoint(const TPlane& plane, std::string_view wText, std::string_view hText, TDPoint p, TDPoint& r,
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

// A repaint maps the points of every item again, though after an edit or an undo nearly
// all of them are those of the repaint before. The mapping depends on nothing but the
// calibration, W, H and the point, so the results are kept per calibration and given
// back bit for bit. A point whose mapping fails is not kept: it fails again the same way.
struct Calibration {
    TDPoint unit[4];  // UnitPoint[1..4]
    TDPoint centre;
    TDPoint vanish1;
    TDPoint vanish2;
    std::string w;
    std::string h;
};

bool SameBits(TDPoint a, TDPoint b) {
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
           std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

bool Matches(const Calibration& c, const TPlane& plane, std::string_view w, std::string_view h) {
    for (int i = 0; i < 4; ++i)
        if (!SameBits(c.unit[i], plane.UnitPoint[i + 1])) return false;
    return SameBits(c.centre, plane.UnitCenter) && SameBits(c.vanish1, plane.Base.VanishPoint1) &&
           SameBits(c.vanish2, plane.Base.VanishPoint2) && c.w == w && c.h == h;
}

struct KeptForCalibration {
    bool used = false;
    Calibration calibration;
    KeptPoints results;
};

KeptPoints& KeptFor(const TPlane& plane, std::string_view w, std::string_view h) {
    // Room for both planes of the two-plane setting, the loupe and a print at once.
    static thread_local KeptForCalibration kept[4];
    static thread_local int next = 0;
    for (KeptForCalibration& k : kept)
        if (k.used && Matches(k.calibration, plane, w, h)) return k.results;
    KeptForCalibration& k = kept[next];
    next = (next + 1) % 4;
    k.used = true;
    k.calibration = {{plane.UnitPoint[1], plane.UnitPoint[2], plane.UnitPoint[3], plane.UnitPoint[4]},
                     plane.UnitCenter,
                     plane.Base.VanishPoint1,
                     plane.Base.VanishPoint2,
                     std::string(w),
                     std::string(h)};
    k.results.clear();
    return k.results;
}

}  // namespace

void PlaneFromImage(const TPlane& plane, std::string_view wText, std::string_view hText, TDPoint p, TDPoint& r,
              const DeltaTrace* trace) {
    if (trace) {
        MapPoint(plane, wText, hText, p, r, trace);
        return;
    }
    KeptPoints& kept = KeptFor(plane, wText, hText);
    if (const TDPoint* known = kept.find(p)) {
        r = *known;
        return;
    }
    MapPoint(plane, wText, hText, p, r, nullptr);
    kept.add(p, r);
}

}  // namespace vmd
