// The calibration figures: reference rectangle with its guide lines, the neighbour
// rectangle while the cross line is picked, the cross line, the base lines W and H and
// the measurement base.
#include <cmath>

#include "geometry/ufunc.h"
#include "view/overlay/overlay_sections.h"

namespace vmd {

namespace {

constexpr int kSolid = 1;
constexpr int kGuide = 3;
// Guide lines run from the vanishing point through a corner and this many pixels on.
constexpr double kGuideBeyond = 5000;

void GuideLine(OverlayCanvas& canvas, TDPoint vanish, TDPoint p) {
    canvas.Line(vanish, Polar(p, Angle(vanish, p), kGuideBeyond));
}

void Outline(OverlayCanvas& canvas, const TDPoint (&corners)[6]) {
    for (int i = 1; i <= 4; ++i) canvas.Line(corners[i], corners[i + 1]);
}

void DrawBaseLine(const SectionContext& c, uint8_t set, const TDPoint (&ends)[3]) {
    if (set != 1 || c.entering() || c.hidden(AdjustedFigure::BaseLines)) return;
    c.canvas.UsePen(c.colors.BaseLine, 1, kSolid);
    c.canvas.Line(ends[1], ends[2]);
    c.canvas.EndMark(ends[1]);
    c.canvas.EndMark(ends[2]);
    if (c.handles(AdjustedFigure::BaseLines)) {
        c.canvas.Handle(ends[1]);
        c.canvas.Handle(ends[2]);
    }
}

}  // namespace

void DrawReferenceRectangle(const SectionContext& c) {
    const TBaseData& b = c.plane.Base;
    if (b.BaseState != 1 || c.entering() || c.hidden(AdjustedFigure::Reference)) return;
    c.canvas.UsePen(c.colors.Base, 1, kGuide);
    GuideLine(c.canvas, b.VanishPoint1, b.BasePoint[1]);
    GuideLine(c.canvas, b.VanishPoint1, b.BasePoint[4]);
    GuideLine(c.canvas, b.VanishPoint2, b.BasePoint[1]);
    GuideLine(c.canvas, b.VanishPoint2, b.BasePoint[2]);
    c.canvas.UsePen(c.colors.Base, 1, kSolid);
    const bool handles = c.handles(AdjustedFigure::Reference);
    for (int i = 1; i <= 4; ++i) {
        c.canvas.Line(b.BasePoint[i], b.BasePoint[i + 1]);
        if (handles) c.canvas.Handle(b.BasePoint[i]);
    }
}

void DrawOtherRectangle(const SectionContext& c) {
    if (c.mode() != Mode::CrossLine || c.cross.OtherBaseState != 1) return;
    c.canvas.UsePen(c.colors.Base, 1, kSolid);
    Outline(c.canvas, c.cross.OtherBasePoint);
}

void DrawCrossLine(const SectionContext& c) {
    if (c.plane.Base.BaseState != 1 || c.cross.OtherBaseState != 1 || c.cross.CrossLineSet != 1 ||
        c.mode() == Mode::CrossLine)
        return;
    // Built on screen: from the vanishing point through the picked point and on.
    const QPointF v = c.canvas.Screen(c.plane.Base.VanishPoint2);
    const QPointF p = c.canvas.Screen(c.cross.CrossLinePoint);
    const TDPoint sv{v.x(), v.y()};
    const TDPoint sp{p.x(), p.y()};
    const TDPoint end = Polar(sp, Angle(sv, sp), kGuideBeyond);
    c.canvas.UsePen(c.colors.CrossLine, 1, kSolid);
    // Rounded half away from zero like RoundToInt, without its 32-bit limit: the end may
    // lie far out when the picked point does.
    c.canvas.ScreenLine(v, QPointF(std::round(end.x), std::round(end.y)));
}

void DrawBaseLineW(const SectionContext& c) { DrawBaseLine(c, c.plane.Base.BaseLineWSet, c.plane.Base.BaseLineW); }

void DrawBaseLineH(const SectionContext& c) { DrawBaseLine(c, c.plane.Base.BaseLineHSet, c.plane.Base.BaseLineH); }

void DrawMeasurementBase(const SectionContext& c) {
    const TBaseData& b = c.plane.Base;
    if (b.BaseUnitSet != 1 || c.entering() || c.hidden(AdjustedFigure::BaseUnit)) return;
    const TDPoint(&u)[6] = c.plane.UnitPoint;
    c.canvas.UsePen(c.colors.BaseUnit, 1, kGuide);
    GuideLine(c.canvas, b.VanishPoint1, u[1]);
    GuideLine(c.canvas, b.VanishPoint1, u[4]);
    GuideLine(c.canvas, b.VanishPoint2, u[1]);
    GuideLine(c.canvas, b.VanishPoint2, u[2]);
    c.canvas.UsePen(c.colors.BaseUnit, 1, kSolid);
    Outline(c.canvas, u);
    if (c.handles(AdjustedFigure::BaseUnit)) {
        c.canvas.Handle(b.BaseUnit[1]);
        c.canvas.Handle(b.BaseUnit[2]);
    }
}

}  // namespace vmd
