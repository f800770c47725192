// The reference family: the reference rectangle by four corners, the two-plane reference
// from one or six points, and adjusting a reference corner.
#include <cstdlib>

#include "editing/hit_tests.h"
#include "editing/pointer_modes.h"
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

int PrevCorner(int k) { return k == 1 ? 4 : k - 1; }
int NextCorner(int k) { return k == 4 ? 1 : k + 1; }

// Four corners. A second or third corner on the previous one is ignored; the fourth is taken.
void FourCorners(ClickContext& c) {
    const int32_t n = c.n;
    if (n == 0) {
        c.doc.OperationStep = 1;
        c.band.StartTrace(3, c.p, c.q(1), {}, c.colors().Base);
    } else if (n == 1 || n == 2) {
        if (c.Accepted()) {
            c.doc.OperationStep = n + 1;
            c.band.EndTrace();
            c.band.StartTrace(3, c.p, c.q(n + 1), {}, c.colors().Base);
        }
    } else if (n == 3) {
        c.band.EndTrace();
        const TDPoint corners[5] = {{}, c.q(1), c.q(2), c.q(3), c.q(4)};
        if (c.doc.SetReferenceRectangle(corners)) {
            EditDone(c);
            c.setMode(Mode::Idle);
            // The user types the rectangle's real width next.
            c.host.focusSizeBox(SizeBox::W);
        } else {
            // The previous reference stays; the user enters the four corners again.
            c.host.Warn(kUnusableReference);
            c.setMode(Mode::ReferenceFourCorners);
        }
    }
    c.host.Repaint();
}

// Both two-plane references end here with the six points of the two planes.
void TwoPlaneReference(ClickContext& c, const TDPoint (&six)[7]) {
    if (c.doc.SetTwoPlaneReference(six)) {
        EditDone(c);
        c.host.showPlane();
        c.setMode(Mode::Idle);
    } else {
        c.host.Warn(kUnusableReference);
        c.setMode(c.doc.mode());
    }
}

// One point: a default layout of the six points around the clicked upper end of the
// centre line, within the visible part of the picture, for the user to adjust.
void OnePointReference(ClickContext& c) {
    if (c.n == 0) {
        const TDPoint centre = c.q(1);
        const ViewMapping view = c.at.view;
        const TDPoint t = ImageFromView(view, TPoint{0, 0});
        const TDPoint b = ImageFromView(view, c.at.viewSize);
        const double hl = (centre.x - t.x) / 2, hr = (b.x - centre.x) / 2, h = (b.y - centre.y) / 2;
        const TDPoint six[7] = {{},
                                centre,
                                {centre.x, centre.y + h},
                                {centre.x - hl, centre.y + h / 5},
                                {centre.x - hl, centre.y + h + h / 6},
                                {centre.x + hr, centre.y + h / 5},
                                {centre.x + hr, centre.y + h + h / 6}};
        TwoPlaneReference(c, six);
    }
    c.host.Repaint();
}

// Six points: centre line, left line, right line, each top then bottom.
void SixPoints(ClickContext& c) {
    const int32_t n = c.n;
    if (n == 0) {
        c.doc.OperationStep = 1;
        c.band.StartTrace(3, c.p, c.q(1), {}, c.colors().Base);
    } else if (n >= 1 && n <= 4) {
        if (c.Accepted()) {
            c.doc.OperationStep = n + 1;
            if ((n + 1) % 2 == 0) c.band.EndTrace();
            else c.band.StartTrace(3, c.p, c.q(n + 1), {}, c.colors().Base);
        }
    } else if (n == 5) {
        c.band.EndTrace();
        TDPoint six[7];
        for (int k = 1; k <= 6; ++k) six[k] = c.q(k);
        TwoPlaneReference(c, six);
    }
    c.host.Repaint();
}

// Adjusting a corner, first click: which corner, and whether it moves freely or slides.
void PickCorner(ClickContext& c) {
    AutomaticPlaneChoice(c, false);
    const TBaseData& base = c.doc.base();
    if (base.BaseState != 1) {
        c.host.Repaint();
        return;
    }
    c.doc.OperationStep = 1;
    c.host.Repaint();
    c.pick.AdjustVertex = SearchBasePointNo(base, c.q(1));
    const int k = std::abs(c.pick.AdjustVertex);
    c.pick.SlideAdjust = c.WithinPick(base.BasePoint[k], c.p) ? 0 : 1;
    const int prev = PrevCorner(k), next = NextCorner(k);
    if (c.pick.SlideAdjust == 0) {
        c.band.setTraceAnchor3(base.BasePoint[k]);
        c.band.StartTrace(4, c.p, base.BasePoint[next], base.BasePoint[prev], c.colors().Base);
    } else {
        const int a = c.pick.AdjustVertex > 0 ? prev : next;
        c.band.StartTrace(5, c.p, base.BasePoint[a], {}, c.colors().Base);
    }
}

// Adjusting a corner, second click: the corner moves (or slides), the base lines are dropped, and
// with the lock the other plane's corner at the same place moves along. Everything is
// worked out on copies and committed only when both quadrilaterals are usable.
void PlaceCorner(ClickContext& c) {
    c.band.EndTrace();
    c.doc.OperationStep = 0;
    const int k = std::abs(c.pick.AdjustVertex);
    if (k < 1 || k > 4) return;
    Document& doc = c.doc;
    TPlane current = doc.Plane;
    TPlane other = doc.OtherPlane;
    TCrossData cross = doc.Cross;
    TDPoint (&corner)[6] = current.Base.BasePoint;
    const TDPoint old = corner[k];
    const TDPoint placed = c.q(2);
    if (c.pick.SlideAdjust == 0) {
        corner[k] = placed;
    } else {
        const int a = c.pick.AdjustVertex > 0 ? PrevCorner(k) : NextCorner(k);
        const int b = a == PrevCorner(k) ? NextCorner(k) : PrevCorner(k);
        Inters(placed, corner[a], corner[k], corner[b], corner[k]);
    }
    corner[5] = corner[1];
    current.Base.BaseLineWSet = 0;
    current.Base.BaseLineHSet = 0;

    const bool locked = (doc.CurrentPlane == 1 || doc.CurrentPlane == 2) && c.switches().cornerLock;
    bool usable = true;
    if (locked) {
        for (int i = 1; i <= 4; ++i)
            if (other.Base.BasePoint[i] == old) other.Base.BasePoint[i] = corner[k];
        other.Base.BasePoint[5] = other.Base.BasePoint[1];
        other.Base.BaseLineWSet = 0;
        other.Base.BaseLineHSet = 0;
        usable = CalcuBasePoint(other.Base, corner);
        if (usable) {
            CalcuUnitPoint(other);
            RecomputeCorrection(other, cross);
            cross.OtherBaseState = 1;
            for (int i = 1; i <= 5; ++i) cross.OtherBasePoint[i] = other.Base.BasePoint[i];
        }
    }
    usable = usable && CalcuBasePoint(current.Base, cross.OtherBasePoint);
    if (!usable) {
        c.host.Warn(kUnusableReference);
        c.host.Repaint();
        return;
    }
    CalcuUnitPoint(current);
    RecomputeCorrection(current, cross);
    doc.Plane = std::move(current);
    if (locked) doc.OtherPlane = std::move(other);
    doc.Cross = cross;
    // The automatic plane choice follows the shared edge as it is now, as after a reload.
    if (doc.CurrentPlane == 1 || doc.CurrentPlane == 2) doc.RebuildSixPoints();
    EditDone(c);
    if (locked) c.host.showPlane();
    c.host.updateResultLine();
}

}  // namespace

void ReferenceLeftClick(ClickContext& c) {
    switch (c.doc.mode()) {
    case Mode::ReferenceFourCorners:
        FourCorners(c);
        break;
    case Mode::ReferenceOnePoint:
        OnePointReference(c);
        break;
    case Mode::ReferenceSixPoints:
        SixPoints(c);
        break;
    case Mode::ReferenceAdjust:
        if (c.n == 0) PickCorner(c);
        else PlaceCorner(c);
        break;
    default:
        break;
    }
}

void ReferenceRightClick(ClickContext& c) {
    if (c.n < 1) return;
    switch (c.doc.mode()) {
    case Mode::ReferenceFourCorners:
    case Mode::ReferenceSixPoints: {
        c.doc.OperationStep = c.n - 1;
        c.band.EndTrace();
        c.host.Repaint();
        const int32_t step = c.doc.OperationStep;
        // Six points draw a band only from the first point of a pair.
        const bool band = c.doc.mode() == Mode::ReferenceFourCorners ? step >= 1 : step % 2 == 1;
        if (band) c.band.StartTrace(3, c.p, c.q(step), {}, c.colors().Base);
        break;
    }
    case Mode::ReferenceAdjust:
        c.doc.OperationStep = 0;
        c.band.EndTrace();
        c.host.Repaint();
        break;
    default:
        break;
    }
}

}  // namespace vmd
