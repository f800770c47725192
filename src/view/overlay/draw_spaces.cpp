// The areas of the current group: outline, handles, value and name at the
// perimeter-weighted centre and, for the picked corrected area, its projection.
#include <vector>

#include "geometry/checked.h"
#include "view/overlay/overlay_labels.h"
#include "view/overlay/overlay_sections.h"

namespace vmd {

namespace {

// See the distances: labels anchored further out than this cannot show.
constexpr int kLabelChars = 48;

// Modes in which the selected area's outline is drawn 2 wide instead of 1. SpaceAdjust counts at
// step 0 only: at other steps the outline goes back to width 1.
bool Widened(Mode cmd, int32_t opStep) {
    return cmd == Mode::SpaceAdd || cmd == Mode::SpaceSub || cmd == Mode::SpaceDelete || cmd == Mode::SpaceSlant ||
           cmd == Mode::SpaceCorrection || cmd == Mode::SpaceCorrectionDelete || (cmd == Mode::SpaceAdjust && opStep == 0);
}

// The modes of Widened less SpaceDelete and SpaceSlant, where the selected area is widened but its
// projection stays off.
bool ShowsProjection(Mode cmd, int32_t opStep) {
    return cmd == Mode::SpaceAdd || cmd == Mode::SpaceSub || cmd == Mode::SpaceCorrection ||
           cmd == Mode::SpaceCorrectionDelete || (cmd == Mode::SpaceAdjust && opStep == 0);
}

void DrawLabels(const SectionContext& c, int32_t i, const TSpace& s, const std::vector<TDPoint>& screen,
                const QColor& color) {
    const bool value = c.state.Views.Text;
    const bool name = c.state.Views.SpaceName && !s.Name.empty();
    if (!value && !name) return;
    // The anchor comes from the screen points DrawSpaces has already mapped. Near is asked before
    // either label is fetched; at a text size of 12 its distance is 48 * 12 = 576.
    const QPoint anchor = PerimeterCentre(screen);
    if (!c.canvas.Near(anchor, kLabelChars * c.state.DrawTextSize)) return;
    if (value) {
        const LaidText& text = c.labels.AreaValue(i);
        c.canvas.Text(AreaLabelBox(anchor, text.size), text, color);
    }
    if (name) {
        const LaidText& text = c.labels.AreaName(i);
        c.canvas.Text(AreaNameBox(anchor, text.size), text, color);
    }
}

void DrawProjection(const SectionContext& c, int32_t i, const TSpace& s, const QColor& color) {
    c.canvas.UsePen(color, 1, 3);
    // Both lists are read with one index, so corrected point j must belong to point j. A Count of
    // 5 gives four corrected sides and four connecting lines; the last point gets no connecting
    // line of its own.
    for (int32_t j = 0; j + 1 < s.Count; ++j) {
        c.canvas.Line(At(s.CorrectedPoints, j), At(s.CorrectedPoints, j + 1));
        c.canvas.Line(At(s.CorrectedPoints, j), At(s.Points, j));
    }
    TDPoint nearPoint, farPoint;
    SpaceSideProjection(c.plane, i, nearPoint, farPoint);
    c.canvas.UsePen(color, 2, 1);
    c.canvas.Line(nearPoint, farPoint);
}

}  // namespace

void DrawSpaces(const SectionContext& c) {
    if (c.entering() || c.hidden(AdjustedFigure::Areas)) return;
    const Mode cmd = c.mode();
    const int32_t opStep = c.doc.OperationStep;
    const bool handles = c.handles(AdjustedFigure::Areas);
    std::vector<TDPoint> screen;
    // Areas are numbered from 1 while their points start at 0; the same number picks the labels,
    // the selection and the side projection.
    for (int32_t i = 1; i <= c.plane.SpaceCount; ++i) {
        const TSpace& s = At(c.plane.SpaceList, i);
        if (s.Group != c.doc.CurrentGroup) continue;
        const QColor& color = s.Add == 1 ? c.colors.SpaceAdd : c.colors.SpaceSub;
        // Delete mode comes first and gives style 4 to every area shown, not just the selected
        // one.
        const int style = cmd == Mode::SpaceDelete ? 4 : (c.acrossPlanes(s.CorrectionOn) ? 2 : 1);
        const int width = i == c.selSpaceNo && Widened(cmd, opStep) ? 2 : 1;
        // Set anew for each area, because DrawProjection leaves its own pen behind.
        c.canvas.UsePen(color, width, style);
        screen.clear();
        for (int32_t j = 0; j < s.Count; ++j) {
            const QPointF p = c.canvas.Screen(At(s.Points, j));
            screen.push_back({p.x(), p.y()});
        }
        // Only rectangle corners can be moved outside polygon mode.
        const bool vertexHandles = handles && (c.state.Views.PolygonMode || s.Count == 5);
        // Written as j + 1 < size() because size() - 1 would wrap round for an area without
        // points. The loop adds no closing side, and the last point gets no handle: 5 points give
        // four sides and at most four handles.
        for (size_t j = 0; j + 1 < screen.size(); ++j) {
            c.canvas.ScreenLine(QPointF(screen[j].x, screen[j].y), QPointF(screen[j + 1].x, screen[j + 1].y));
            if (vertexHandles) c.canvas.Circle(QPointF(screen[j].x, screen[j].y), 20);
        }
        DrawLabels(c, i, s, screen, color);
        if (i == c.selSpaceNo && s.CorrectionOn == 1 && ShowsProjection(cmd, opStep)) DrawProjection(c, i, s, color);
    }
}

}  // namespace vmd
