// The distance family: two-point distances (single or chained), their deletion, adjustment,
// perspective correction and its removal.
#include "editing/hit_tests.h"
#include "editing/pointer_modes.h"
#include "geometry/checked.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

TDistance& DistanceAt(TPlane& plane, int32_t i) { return At(plane.DistanceList, i); }

int32_t Pick(const ClickContext& c, TDPoint at) {
    return SearchDistanceNo(c.doc.Plane, c.doc.CurrentGroup, c.scale(), at);
}

// The chain of distance k: the run of consecutive indices joined by Prev and Next.
void ChainRange(const TPlane& plane, int32_t k, int32_t& first, int32_t& last) {
    first = k;
    while (first > 1 && At(plane.DistanceList, first).Prev >= 1) --first;
    last = k;
    while (last < plane.DistanceCount && At(plane.DistanceList, last).Next >= 1) ++last;
}

// A new distance. In continuous mode the next distance starts where this one ended.
void NewDistance(ClickContext& c) {
    Document& doc = c.doc;
    if (c.n == 0) {
        // A link left prepared by an interrupted chain must not reach the new distance.
        DropPendingLink(doc.Plane);
        DropPendingLink(doc.OtherPlane);
        AutomaticPlaneChoice(c, true);
        doc.OperationStep = 1;
        c.band.StartTrace(3, c.p, c.q(1), {}, c.colors().Distance);
        return;
    }
    if (!c.Accepted()) return;
    const bool continuous = c.switches().continuous;
    doc.AddDistance(c.q(1), c.q(2), continuous);
    EditDone(c);
    if (continuous) {
        c.setQ(1, c.q(2));
        c.band.StartTrace(3, c.p, c.q(1), {}, c.colors().Distance);
        c.host.updateResultLine();
    } else {
        c.setMode(Mode::Distance);
    }
}

// Deleting a distance.
void DeleteDistance(ClickContext& c) {
    Document& doc = c.doc;
    const int32_t k = Pick(c, c.q(1));
    if (k < 1) return;
    doc.RemoveDistance(k);
    // The selection keeps naming the same distance, or none when it was deleted.
    if (doc.SelDistanceNo == k) doc.SelDistanceNo = 0;
    else if (doc.SelDistanceNo > k) doc.SelDistanceNo = doc.SelDistanceNo - 1;
    EditDone(c);
    c.host.updateResultLine();
    c.setMode(doc.Plane.DistanceCount == 0 ? Mode::Idle : Mode::DistanceDelete);
}

// Adjusting a distance, first click: an end of a distance, and the chained distance sharing it.
void PickDistanceEnd(ClickContext& c) {
    Document& doc = c.doc;
    const TDPoint at = c.q(1);
    doc.SelDistanceNo = Pick(c, at);
    c.host.updateResultLine();
    const int32_t sel = doc.SelDistanceNo;
    if (sel < 1) return;
    c.pick.AdjustPartner = 0;
    c.pick.AdjustEnd = 0;
    const TDistance& d = DistanceAt(doc.Plane, sel);
    auto firstWith = [&](int32_t TDistance::*link) {
        for (int32_t i = 1; i <= doc.Plane.DistanceCount; ++i)
            if (DistanceAt(doc.Plane, i).*link == sel) return i;
        return 0;
    };
    if (c.WithinPick(at, d.P1)) {
        c.pick.AdjustEnd = 1;
        c.pick.AdjustPartner = firstWith(&TDistance::Next);
    } else if (c.WithinPick(at, d.P2)) {
        c.pick.AdjustEnd = 2;
        c.pick.AdjustPartner = firstWith(&TDistance::Prev);
    }
    if (c.pick.AdjustEnd == 0) {
        c.host.Repaint();
        return;
    }
    doc.OperationStep = 1;
    c.host.Repaint();
    const bool end1 = c.pick.AdjustEnd == 1;
    const TDPoint picked = end1 ? d.P1 : d.P2;
    const TDPoint other = end1 ? d.P2 : d.P1;
    if (c.pick.AdjustPartner >= 1) {
        const TDistance& partner = DistanceAt(doc.Plane, c.pick.AdjustPartner);
        c.band.setTraceAnchor3(picked);
        c.band.StartTrace(4, c.p, other, end1 ? partner.P1 : partner.P2, c.colors().Distance);
    } else {
        c.band.StartTrace(3, c.p, other, {}, c.colors().Distance);
    }
}

// Adjusting a distance, second click: the end moves; a chained partner keeps sharing it.
void PlaceDistanceEnd(ClickContext& c) {
    Document& doc = c.doc;
    c.band.EndTrace();
    doc.OperationStep = 0;
    const int32_t sel = doc.SelDistanceNo;
    if (c.pick.AdjustEnd < 1 || sel < 1 || sel > doc.Plane.DistanceCount) return;
    const TDPoint placed = c.q(2);
    const bool end1 = c.pick.AdjustEnd == 1;
    const int32_t partner = c.pick.AdjustPartner;
    EditPlane(c, [&](TPlane& plane) {
        (end1 ? DistanceAt(plane, sel).P1 : DistanceAt(plane, sel).P2) = placed;
        if (partner >= 1 && partner <= plane.DistanceCount)
            (end1 ? DistanceAt(plane, partner).P2 : DistanceAt(plane, partner).P1) = placed;
        return Follow::DistanceCorrection;
    });
}

// Correcting a distance: the whole chain of the picked distance gets the side projection position.
void CorrectDistance(ClickContext& c) {
    Document& doc = c.doc;
    if (c.n == 0) {
        doc.SelDistanceNo = Pick(c, c.q(1));
        if (doc.SelDistanceNo < 1) return;
        BeginSidePick(c);
        return;
    }
    const int32_t sel = doc.SelDistanceNo;
    if (sel < 1 || sel > doc.Plane.DistanceCount) return;
    EditPlane(c, [&](TPlane& plane) {
        int32_t first, last;
        ChainRange(plane, sel, first, last);
        for (int32_t i = first; i <= last; ++i) {
            DistanceAt(plane, i).SidePoint = c.q(2);
            DistanceAt(plane, i).CorrectionOn = 1;
        }
        return Follow::DistanceCorrection;
    });
    c.setMode(Mode::DistanceCorrection);
}

// Removing the correction of a distance.
void UncorrectDistance(ClickContext& c) {
    Document& doc = c.doc;
    doc.SelDistanceNo = Pick(c, c.q(1));
    if (doc.SelDistanceNo < 1) return;
    EditPlane(c, [&](TPlane& plane) {
        int32_t first, last;
        ChainRange(plane, doc.SelDistanceNo, first, last);
        for (int32_t i = first; i <= last; ++i) DistanceAt(plane, i).CorrectionOn = 0;
        return Follow::DistanceCorrection;
    });
    c.setMode(Mode::DistanceCorrectionDelete);
}

void InspectDistance(ClickContext& c) {
    c.doc.SelDistanceNo = Pick(c, c.p);
    c.host.updateResultLine();
    c.host.Repaint();
}

}  // namespace

void DistanceLeftClick(ClickContext& c) {
    switch (c.doc.mode()) {
    case Mode::Distance:
        NewDistance(c);
        break;
    case Mode::DistanceDelete:
        DeleteDistance(c);
        break;
    case Mode::DistanceAdjust:
        if (c.n == 0) PickDistanceEnd(c);
        else PlaceDistanceEnd(c);
        break;
    case Mode::DistanceCorrection:
        CorrectDistance(c);
        break;
    case Mode::DistanceCorrectionDelete:
        UncorrectDistance(c);
        break;
    default:
        break;
    }
}

void DistanceRightClick(ClickContext& c) {
    const Mode mode = c.doc.mode();
    if (mode == Mode::DistanceCorrectionDelete) return;
    // Deleting never holds points: its right click always inspects.
    if (c.n == 0 || mode == Mode::DistanceDelete) {
        InspectDistance(c);
        return;
    }
    switch (mode) {
    case Mode::Distance:
        // The distance prepared for a continuous chain is cancelled.
        DropPendingLink(c.doc.Plane);
        c.doc.OperationStep = 0;
        c.band.EndTrace();
        if (c.switches().continuous) {
            c.setMode(Mode::Distance);
            c.host.Repaint();
        }
        break;
    case Mode::DistanceAdjust:
        c.doc.OperationStep = 0;
        c.band.EndTrace();
        c.host.Repaint();
        break;
    case Mode::DistanceCorrection:
        c.doc.OperationStep = 0;
        c.band.EndTrace();
        break;
    default:
        break;
    }
}

}  // namespace vmd
