// The points of the operation in progress and the construction display of the image
// corners.
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "view/overlay/overlay_sections.h"

namespace vmd {

namespace {

// InputPoints[from] -> [from+1] -> ... -> [to].
void Polyline(const SectionContext& c, int32_t from, int32_t to) {
    const auto& in = c.doc.InputPoints;
    for (int32_t k = from + 1; k <= to; ++k) c.canvas.Line(At(in, k - 1), At(in, k));
}

}  // namespace

void DrawInputInProgress(const SectionContext& c) {
    // The operation belongs to the current plane; the parked plane's pass would
    // paint it over in grey.
    if (c.setting != 1) return;
    const auto& in = c.doc.InputPoints;
    const int32_t step = c.doc.OperationStep;
    switch (c.mode()) {
        case Mode::ReferenceFourCorners:
            c.canvas.UsePen(c.colors.Base, 1, 1);
            Polyline(c, 1, step);
            break;
        case Mode::ReferenceSixPoints:
            c.canvas.UsePen(c.colors.Base, 3, 1);
            for (int32_t k = 1; k + 1 <= step && k <= 5; k += 2) c.canvas.Line(At(in, k), At(in, k + 1));
            break;
        case Mode::SpaceAdd:
        case Mode::SpaceSub:
            if (!c.state.Views.PolygonMode) break;
            c.canvas.UsePen(c.mode() == Mode::SpaceAdd ? c.colors.SpaceAdd : c.colors.SpaceSub, 1, 1);
            // Before the first corner is accepted InputPoints[1] may still hold the first
            // corner of the area finished last: no closing circle yet.
            if (step >= 1) c.canvas.Circle(c.canvas.Screen(At(in, 1)), 10);
            Polyline(c, 1, step);
            break;
        default:
            break;
    }
}

void DrawImageCorners(const SectionContext& c) {
    if (c.doc.ShowImageCorners == 0) return;
    c.canvas.UsePen(c.state.Colors.BaseUnit, 1, 3);
    const DeltaTrace trace = [&c](TDPoint from, TDPoint to) { c.canvas.Line(from, to); };
    const double w = c.state.ImageWidth;
    const double h = c.state.ImageHeight;
    const TDPoint corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const TDPoint& p : corners) {
        TDPoint r;
        PlaneFromImage(c.plane, c.measure.wText, c.measure.hText, p, r, &trace);
    }
}

}  // namespace vmd
