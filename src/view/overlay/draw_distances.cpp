// The distances of the current group: segment, end marks, value, handles and, for the
// picked corrected distance, its projection construction.
#include "geometry/checked.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"
#include "view/overlay/overlay_labels.h"
#include "view/overlay/overlay_sections.h"

namespace vmd {

namespace {

// No label is wider than this many characters of the drawing font; a label whose
// anchor lies further out than that cannot show, so it is not laid out.
constexpr int kLabelChars = 48;

bool Widened(Mode cmd, int32_t opStep) {
    return cmd == Mode::Distance || cmd == Mode::DistanceDelete || cmd == Mode::DistanceCorrection ||
           (cmd == Mode::DistanceAdjust && opStep == 0);
}

bool ShowsProjection(Mode cmd, int32_t opStep) {
    return cmd == Mode::Distance || cmd == Mode::DistanceCorrection || cmd == Mode::DistanceCorrectionDelete ||
           (cmd == Mode::DistanceAdjust && opStep == 0);
}

void DrawLabel(const SectionContext& c, int32_t i, const TDistance& d, QPointF b) {
    if (!c.canvas.Near(b, kLabelChars * c.state.DrawTextSize)) return;
    const LaidText& laid = c.labels.Distance(i);
    c.canvas.Text(DistanceLabelBox(Angle(d.P1, d.P2), b.toPoint(), laid.size), laid, c.colors.Distance);
}

void DrawProjection(const SectionContext& c, int32_t i, const TDistance& d) {
    c.canvas.UsePen(c.colors.Distance, 1, 3);
    c.canvas.Line(d.CorrectedP1, d.CorrectedP2);
    c.canvas.Line(d.CorrectedP1, d.P1);
    c.canvas.Line(d.CorrectedP2, d.P2);
    TDPoint nearPoint, farPoint;
    DistanceSideProjection(c.plane, i, nearPoint, farPoint);
    c.canvas.UsePen(c.colors.Distance, 2, 1);
    c.canvas.Line(nearPoint, farPoint);
}

}  // namespace

void DrawDistances(const SectionContext& c) {
    if (c.entering() || c.hidden(AdjustedFigure::Distances)) return;
    const Mode cmd = c.mode();
    const int32_t opStep = c.doc.OperationStep;
    const bool handles = c.handles(AdjustedFigure::Distances);
    for (int32_t i = 1; i <= c.plane.DistanceCount; ++i) {
        const TDistance& d = At(c.plane.DistanceList, i);
        if (d.Group != c.doc.CurrentGroup) continue;
        const int style = cmd == Mode::DistanceDelete ? 4 : (c.acrossPlanes(d.CorrectionOn) ? 2 : 1);
        const int width = i == c.selDistanceNo && Widened(cmd, opStep) ? 2 : 1;
        c.canvas.UsePen(c.colors.Distance, width, style);
        const QPointF a = c.canvas.Screen(d.P1);
        const QPointF b = c.canvas.Screen(d.P2);
        c.canvas.ScreenLine(a, b);
        c.canvas.Circle(a, 2);
        c.canvas.Circle(b, 2);
        if (c.state.Views.Text) DrawLabel(c, i, d, b);
        if (handles) {
            c.canvas.Circle(a, 20);
            c.canvas.Circle(b, 20);
        }
        if (i == c.selDistanceNo && d.CorrectionOn == 1 && ShowsProjection(cmd, opStep)) DrawProjection(c, i, d);
    }
}

}  // namespace vmd
