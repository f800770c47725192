// The area family: new areas (rectangle or polygon, added or subtracted), their deletion,
// corner adjustment, slant, perspective correction and name.
#include <string>

#include "editing/hit_tests.h"
#include "editing/pointer_modes.h"
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/measure.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// A polygon closes on a click within this many view pixels of its first corner.
constexpr double kClosePixels = 10;

TSpace& SpaceAt(TPlane& plane, int32_t i) { return At(plane.SpaceList, i); }

int32_t Pick(ClickContext& c, TDPoint at, uint8_t withVertex, int32_t& vertex) {
    return SearchSpacePointNo(c.doc.asClicked(), c.doc.CurrentGroup, c.scale(), at, withVertex, vertex);
}

int32_t PickArea(ClickContext& c, TDPoint at) { return Pick(c, at, 0, c.pick.SelSpaceVertex); }

int32_t AreaColour(const ClickContext& c, bool add) { return add ? c.colors().SpaceAdd : c.colors().SpaceSub; }

// A completed outline becomes an area, with a name when names are asked for.
void FinishArea(ClickContext& c, const std::vector<TDPoint>& outline, bool add) {
    std::string name;
    if (c.switches().askSpaceName) name = c.host.askAreaName("名称入力", "名称").value_or(std::string());
    c.doc.AddSpace(outline, add, name);
    EditDone(c);
    c.host.updateResultLine();
    c.setMode(c.doc.mode());
}

// A new area in polygon mode: corners until a click near the first one closes
// the outline (at least three corners).
void PolygonCorner(ClickContext& c, bool add) {
    Document& doc = c.doc;
    const int32_t m = CheckedAdd(c.n, 1);
    const int32_t colour = AreaColour(c, add);
    if (m == 1) {
        doc.OperationStep = m;
        AutomaticPlaneChoice(c, true);
        c.band.StartTrace(3, c.p, c.q(1), {}, colour);
    } else if (Distance(c.q(1), c.q(m)) * c.scale() > kClosePixels) {
        doc.OperationStep = m;
        c.band.EndTrace();
        c.band.StartTrace(3, c.p, c.q(m), {}, colour);
    } else if (m >= 4) {
        // Closed on the first corner exactly. The corners stay as they were until the
        // area is stored, so a failure (of the name prompt, say) leaves the input open.
        std::vector<TDPoint> outline;
        outline.reserve(static_cast<size_t>(m));
        for (int32_t k = 1; k < m; ++k) outline.push_back(c.q(k));
        outline.push_back(c.q(1));
        FinishArea(c, outline, add);
    } else {
        // Too few corners to close: the click is dropped.
        doc.OperationStep = m - 1;
        c.band.EndTrace();
        c.band.StartTrace(3, c.p, c.q(m - 1), {}, colour);
    }
    c.host.Repaint();
}

// A new area without polygon mode: a rectangle by two diagonal corners.
void RectangleCorner(ClickContext& c, bool add) {
    if (c.n == 0) {
        AutomaticPlaneChoice(c, true);
        c.doc.OperationStep = 1;
        c.band.StartTrace(7, c.p, c.q(1), {}, AreaColour(c, add));
    } else if (Distance(c.q(1), c.q(2)) > 0) {
        const TBaseData& base = c.doc.base();
        FinishArea(c, PerspectiveRectangle(c.q(1), c.q(2), base.VanishPoint1, base.VanishPoint2), add);
    }
    c.host.Repaint();
}

// Deleting an area. The last area moves into the place of the deleted one.
void DeleteArea(ClickContext& c) {
    Document& doc = c.doc;
    const int32_t k = PickArea(c, c.q(1));
    if (k < 1) return;
    const int32_t last = doc.Plane.SpaceCount;
    doc.RemoveSpace(k);
    if (doc.SelSpaceNo == k) doc.SelSpaceNo = 0;
    else if (doc.SelSpaceNo == last) doc.SelSpaceNo = k;
    EditDone(c);
    c.host.updateResultLine();
    c.setMode(doc.Plane.SpaceCount == 0 ? Mode::Idle : Mode::SpaceDelete);
}

// Adjusting an area, first click: a vertex of an area (of a rectangle only, without polygon mode).
void PickAreaVertex(ClickContext& c) {
    Document& doc = c.doc;
    doc.SelSpaceNo = Pick(c, c.q(1), 1, c.pick.SelSpaceVertex);
    c.host.updateResultLine();
    const int32_t v = c.pick.SelSpaceVertex;
    if (v < 0 || doc.SelSpaceNo < 1) {
        c.host.Repaint();
        return;
    }
    const TSpace& s = SpaceAt(doc.Plane, doc.SelSpaceNo);
    const int32_t colour = AreaColour(c, s.Add == 1);
    const std::vector<TDPoint>& pts = s.Points;
    if (c.switches().polygon) {
        doc.OperationStep = 1;
        c.host.Repaint();
        const int32_t prev = v == 0 ? s.Count - 2 : v - 1;
        const int32_t next = v == s.Count - 2 ? 0 : v + 1;
        c.band.setTraceAnchor3(At(pts, v));
        c.band.StartTrace(4, c.p, At(pts, next), At(pts, prev), colour);
    } else {
        if (s.Count != 5) return;
        doc.OperationStep = 1;
        c.host.Repaint();
        static constexpr int32_t kOpposite[4] = {2, 3, 0, 1};
        c.band.setTraceAnchor3(At(pts, v));
        c.band.StartTrace(8, c.p, At(pts, kOpposite[v]), {}, colour);
    }
}

// Adjusting an area, second click: the vertex moves; a rectangle is rebuilt in perspective from
// its fixed opposite corner.
void PlaceAreaVertex(ClickContext& c) {
    Document& doc = c.doc;
    c.band.EndTrace();
    doc.OperationStep = 0;
    const int32_t sel = doc.SelSpaceNo;
    const int32_t v = c.pick.SelSpaceVertex;
    if (sel < 1 || sel > doc.Plane.SpaceCount || v < 0) return;
    const TDPoint b = c.q(2);
    const bool polygon = c.switches().polygon;
    EditPlane(c, [&](TPlane& plane) {
        TSpace& s = SpaceAt(plane, sel);
        if (v > s.Count - 2) return Follow::Abandon;
        if (polygon) {
            At(s.Points, v) = b;
            if (v == 0) At(s.Points, s.Count - 1) = b;
        } else {
            if (s.Count != 5 || v > 3) return Follow::Abandon;
            static constexpr int32_t kOpposite[4] = {2, 3, 0, 1};
            const TDPoint a = At(s.Points, kOpposite[v]);
            s.Points = PerspectiveRectangle(a, b, plane.Base.VanishPoint1, plane.Base.VanishPoint2);
        }
        return Follow::SpaceCorrection;
    });
}

// Slant: the slant dialog for the picked area; OK stores both angles, clamped.
void SlantArea(ClickContext& c) {
    Document& doc = c.doc;
    doc.SelSpaceNo = PickArea(c, c.q(1));
    c.host.updateResultLine();
    const int32_t sel = doc.SelSpaceNo;
    if (sel < 1) return;
    std::string slantV = FormatGeneral(SpaceAt(doc.Plane, sel).SlantV);
    std::string slantH = FormatGeneral(SpaceAt(doc.Plane, sel).SlantH);
    if (c.host.askSlant(ViewFromImage(c.at.view, c.p), slantV, slantH)) {
        // Both texts are read before either value is stored.
        const double v = ClampSlant(StrToVal(slantV));
        const double h = ClampSlant(StrToVal(slantH));
        TSpace& s = SpaceAt(doc.Plane, sel);
        s.SlantV = v;
        s.SlantH = h;
    }
    EditDone(c);
    c.host.updateResultLine();
}

// Correcting an area: the picked area gets the side projection position.
void CorrectArea(ClickContext& c) {
    Document& doc = c.doc;
    if (c.n == 0) {
        doc.SelSpaceNo = PickArea(c, c.q(1));
        if (doc.SelSpaceNo < 1) return;
        BeginSidePick(c);
        return;
    }
    const int32_t sel = doc.SelSpaceNo;
    if (sel < 1 || sel > doc.Plane.SpaceCount) return;
    EditPlane(c, [&](TPlane& plane) {
        SpaceAt(plane, sel).SidePoint = c.q(2);
        SpaceAt(plane, sel).CorrectionOn = 1;
        return Follow::SpaceCorrection;
    });
    c.setMode(Mode::SpaceCorrection);
}

// Removing the correction of an area.
void UncorrectArea(ClickContext& c) {
    Document& doc = c.doc;
    doc.SelSpaceNo = PickArea(c, c.q(1));
    if (doc.SelSpaceNo < 1) return;
    EditPlane(c, [&](TPlane& plane) {
        SpaceAt(plane, doc.SelSpaceNo).CorrectionOn = 0;
        return Follow::SpaceCorrection;
    });
    c.setMode(Mode::SpaceCorrectionDelete);
}

// Renaming: cancelling keeps the old name; the document counts as changed either way.
void RenameArea(ClickContext& c) {
    Document& doc = c.doc;
    const int32_t k = PickArea(c, c.q(1));
    if (k < 1) return;
    const std::string old = SpaceAt(doc.Plane, k).Name;
    const std::string name = c.host.InputText("名称入力", "名称", old).value_or(old);
    SpaceAt(doc.Plane, k).Name = CutNameTo20Bytes(name);
    EditDone(c);
    c.host.updateResultLine();
    c.setMode(Mode::SpaceRename);
}

void InspectArea(ClickContext& c) {
    int32_t vertex = -1;
    c.doc.SelSpaceNo = Pick(c, c.p, 0, vertex);
    c.host.updateResultLine();
    c.host.Repaint();
}

}  // namespace

void AreaLeftClick(ClickContext& c) {
    const Mode mode = c.doc.mode();
    switch (mode) {
    case Mode::SpaceAdd:
    case Mode::SpaceSub:
        if (c.switches().polygon) PolygonCorner(c, mode == Mode::SpaceAdd);
        else RectangleCorner(c, mode == Mode::SpaceAdd);
        break;
    case Mode::SpaceDelete:
        DeleteArea(c);
        break;
    case Mode::SpaceAdjust:
        if (c.n == 0) PickAreaVertex(c);
        else PlaceAreaVertex(c);
        break;
    case Mode::SpaceSlant:
        SlantArea(c);
        break;
    case Mode::SpaceCorrection:
        CorrectArea(c);
        break;
    case Mode::SpaceCorrectionDelete:
        UncorrectArea(c);
        break;
    case Mode::SpaceRename:
        RenameArea(c);
        break;
    default:
        break;
    }
}

void AreaRightClick(ClickContext& c) {
    const Mode mode = c.doc.mode();
    if (mode == Mode::SpaceCorrectionDelete || mode == Mode::SpaceRename) return;
    // Deleting and slant never hold points: their right click always inspects.
    if (c.n == 0 || mode == Mode::SpaceDelete || mode == Mode::SpaceSlant) {
        InspectArea(c);
        return;
    }
    c.band.EndTrace();
    const bool newArea = mode == Mode::SpaceAdd || mode == Mode::SpaceSub;
    if (newArea && c.switches().polygon) {
        // Takes back the last corner.
        c.doc.OperationStep = c.n - 1;
        c.host.Repaint();
        if (c.doc.OperationStep >= 1) c.band.StartTrace(3, c.p, c.q(c.doc.OperationStep), {}, AreaColour(c, mode == Mode::SpaceAdd));
        return;
    }
    c.doc.OperationStep = 0;
    if (mode == Mode::SpaceAdjust) c.host.Repaint();
}

}  // namespace vmd
