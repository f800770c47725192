#include "view/overlay/draw_base.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "geometry/error_trail.h"
#include "geometry/number_format.h"
#include "view/overlay/overlay_canvas.h"
#include "view/overlay/overlay_sections.h"

namespace vmd {

namespace {

// How the parked plane sees the setting once it is brought in: the plane now on
// screen becomes its neighbour rectangle, and its own W and H are in force.
struct ParkedView {
    TCrossData cross;
    std::string wText;
    std::string hText;

    explicit ParkedView(const Document& doc)
        : cross(doc.Cross), wText(FormatGeneral(doc.OtherPlane.ReferenceW)), hText(FormatGeneral(doc.OtherPlane.ReferenceH)) {
        cross.OtherBaseState = 1;
        for (int i = 1; i <= 5; ++i) cross.OtherBasePoint[i] = doc.Plane.Base.BasePoint[i];
    }
};

void RunSections(const SectionContext& c, int& process) {
    const OverlayViews& views = c.state.Views;
    process = 1;
    if (views.Base) {
        DrawReferenceRectangle(c);
        DrawOtherRectangle(c);
        DrawCrossLine(c);
    }
    process = 2;
    if (views.Base) DrawBaseLineW(c);
    process = 3;
    if (views.Base) DrawBaseLineH(c);
    process = 4;
    if (views.Base) DrawMeasurementBase(c);
    process = 5;
    if (views.Distance) DrawDistances(c);
    process = 6;
    if (views.Space) DrawSpaces(c);
    process = 8;
    DrawInputInProgress(c);
    process = 9;
    DrawImageCorners(c);
}

void RecordBase(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state,
                int setting, LabelTypesetter& typesetter, PlaneLabels& labels, OverlayRecording& out) {
    int process = 0;
    ErrorFrame frame("DrawBase  [process = %d]", process);
    const bool parked = setting == 2;
    if (parked && doc.CurrentPlane != 1 && doc.CurrentPlane != 2) return;

    std::optional<ParkedView> parkedView;
    if (parked) parkedView.emplace(doc);
    const TPlane& plane = parked ? doc.OtherPlane : doc.Plane;
    const TCrossData& cross = parked ? parkedView->cross : doc.Cross;
    // The values drawn beside the items are the measured ones: with a lens profile, of the
    // undistorted plane; the items themselves are drawn where they were clicked.
    const MeasureContext measure =
        !parked ? doc.measure() : doc.measureOther(plane, cross, parkedView->wText, parkedView->hText);

    OverlayCanvas canvas(painter, view, typesetter, out);
    labels.Use(measure, state.Formats, typesetter);
    // The selection numbers index the current plane's lists; in the parked plane the
    // same numbers name unrelated items, which must not look picked.
    const SectionContext c{doc,    plane,  cross,   measure, state, parked ? state.Colors2 : state.Colors, canvas,
                           labels, setting, parked ? 0 : doc.SelDistanceNo, parked ? 0 : doc.SelSpaceNo};
    RunSections(c, process);
}

// About as many commands as the planes' items draw (a line, two end marks and a label a
// distance; an edge, a corner mark a corner and two labels an area): reserved at once,
// the commands are never copied while they are recorded.
size_t ExpectedCommands(const Document& doc) {
    size_t n = 64;
    for (const TPlane* plane : {&doc.Plane, &doc.OtherPlane}) {
        n += 4 * static_cast<size_t>(std::max(plane->DistanceCount, 0));
        for (int32_t i = 1; i <= plane->SpaceCount && static_cast<size_t>(i) < plane->SpaceList.size(); ++i)
            n += 2 * plane->SpaceList[static_cast<size_t>(i)].Points.size() + 2;
    }
    return n;
}

// Draws what was recorded, also when the recording stopped at a failure.
void RecordAndDraw(QPainter& painter, const std::function<void(OverlayRecording&)>& record, int textSize) {
    OverlayRecording recording;
    recording.font = OverlayCanvas::DrawingFont(textSize);
    try {
        record(recording);
    } catch (...) {
        ReplayOverlay(painter, recording);
        throw;
    }
    ReplayOverlay(painter, recording);
}

}  // namespace

void DrawBase(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state,
              int setting) {
    LabelTypesetter typesetter(OverlayCanvas::DrawingFont(state.DrawTextSize), painter.device());
    PlaneLabels labels(false);
    RecordAndDraw(
        painter,
        [&](OverlayRecording& out) { RecordBase(painter, doc, view, state, setting, typesetter, labels, out); },
        state.DrawTextSize);
}

void RecordOverlays(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state,
                    OverlayRecording& out, KeptLabels* kept) {
    ErrorFrame frame("DrawOverlays");
    out.font = OverlayCanvas::DrawingFont(state.DrawTextSize);
    out.commands.reserve(out.commands.size() + ExpectedCommands(doc));
    // A drawing that is not kept lays out its labels for itself, without images or copies.
    std::optional<LabelTypesetter> own;
    PlaneLabels ownLabels[2] = {PlaneLabels(false), PlaneLabels(false)};
    LabelTypesetter& typesetter =
        kept ? kept->typesetter.For(out.font, painter.device()) : own.emplace(out.font, painter.device());
    PlaneLabels* planes = kept ? kept->planes : ownLabels;
    RecordBase(painter, doc, view, state, 1, typesetter, planes[0], out);
    if (doc.CurrentPlane == 1 || doc.CurrentPlane == 2)
        RecordBase(painter, doc, view, state, 2, typesetter, planes[1], out);
}

void DrawOverlays(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state) {
    RecordAndDraw(painter, [&](OverlayRecording& out) { RecordOverlays(painter, doc, view, state, out); },
                  state.DrawTextSize);
}

}  // namespace vmd
