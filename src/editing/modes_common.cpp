// What the clicks of all mode families share.
#include "document/edit_names.h"
#include "editing/hit_tests.h"
#include "editing/pointer_modes.h"
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {

TDPoint ClickContext::q(int32_t k) const { return At(doc.InputPoints, k); }

void ClickContext::setQ(int32_t k, TDPoint v) { At(doc.InputPoints, k) = v; }

// Fails when the click fell on the point before it. The first click has no predecessor, so n = 0
// is refused before any point is read.
bool ClickContext::Accepted() const { return n >= 1 && Distance(q(n), q(CheckedAdd(n, 1))) > 0; }

// Dividing by the scale keeps the reach constant on screen: at scale 2 it covers half as many
// image units.
bool ClickContext::WithinPick(TDPoint a, TDPoint b) const { return Distance(a, b) <= kPickPixels / scale(); }

// May swap the planes, so callers read base() only after this call. PickCorner passes false
// because it repaints on its own.
void AutomaticPlaneChoice(ClickContext& c, bool repaint) {
    if (c.doc.CurrentPlane != 1 && c.doc.CurrentPlane != 2) return;
    if (!c.switches().autoPlane) return;
    if (PlaneOfPoint(c.doc.SixPoints, c.p) == c.doc.CurrentPlane) return;
    c.doc.SwapBDS();
    c.host.showPlane();
    if (repaint) c.host.Repaint();
}

void EditDone(Document& doc, PointerHost& host, const char* name) {
    doc.MarkChanged();
    // With no name given, the edit is named after the current mode, so callers run this before
    // setMode.
    host.EditCompleted(name ? name : EditNameOf(doc.mode()));
    host.Repaint();
}

void EditDone(ClickContext& c) { EditDone(c.doc, c.host); }

// Recomputes on the plane handed in and moves it into the document last; an exception on the way
// leaves doc.Plane as it was.
void CommitPlane(ClickContext& c, TPlane&& plane, Follow follow) {
    switch (follow) {
        case Follow::DistanceCorrection: CalcuDistanceCorrection(plane, c.doc.Cross); break;
        case Follow::SpaceCorrection: CalcuSpaceCorrection(plane, c.doc.Cross); break;
        case Follow::Calibration:
            CalcuUnitPoint(plane);
            RecomputeCorrection(plane, c.doc.Cross);
            break;
        case Follow::Nothing:
        case Follow::Abandon: break;
    }
    c.doc.Plane = std::move(plane);
    EditDone(c);
    if (follow != Follow::Nothing) c.host.updateResultLine();
}

void BeginSidePick(ClickContext& c) {
    c.doc.OperationStep = 1;
    c.host.Repaint();
    c.band.StartTrace(3, c.p, c.doc.base().VanishPoint2, {}, c.colors().CrossLine);
}

void RecomputeCorrection(TPlane& plane, const TCrossData& cross) {
    CalcuDistanceCorrection(plane, cross);
    CalcuSpaceCorrection(plane, cross);
}

// Returns a closed ring: a, corner, b, corner, a. For a = (200, 200) and b = (400, 350), points[1]
// falls back to (200, 350).
std::vector<TDPoint> PerspectiveRectangle(TDPoint a, TDPoint b, TDPoint v1, TDPoint v2) {
    std::vector<TDPoint> points = {a, {a.x, b.y}, b, {b.x, a.y}, a};
    // Inters leaves the corner alone when the construction lines do not meet.
    Inters(v1, a, v2, b, points[1]);
    Inters(v1, b, v2, a, points[3]);
    return points;
}

}  // namespace vmd
