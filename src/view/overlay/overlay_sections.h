#pragma once
// The sections of one overlay drawing pass and what they share. Internal to the
// overlay painter; DrawBase runs them in order.
#include <cstdint>

#include "document/document.h"
#include "document/mode_table.h"
#include "view/overlay/overlay_canvas.h"
#include "view/overlay/overlay_state.h"
#include "view/overlay/plane_labels.h"

namespace vmd {

struct SectionContext {
    const Document& doc;
    const TPlane& plane;      // the plane drawn in this pass
    const TCrossData& cross;  // the cross data as that plane sees it
    MeasureContext measure;
    const OverlayState& state;
    const OverlayColors& colors;  // the colour set of this pass
    OverlayCanvas& canvas;
    PlaneLabels& labels;      // of the plane drawn in this pass
    int setting;              // 1 current plane, 2 the parked plane
    int32_t selDistanceNo;    // the selection, which belongs to the current plane only
    int32_t selSpaceNo;

    Mode mode() const { return doc.mode(); }
    // A reference rectangle is being entered: the other figures wait.
    bool entering() const { return EntersReference(mode()); }
    // The mode adjusting this kind of figure drags one (OperationStep 1): the kind is to stay out
    // of the rubber band's way.
    bool hidden(AdjustedFigure figure) const {
        return ModeRowOf(mode()).adjusts == figure && doc.OperationStep == 1 && !state.AdjustDrawFlag;
    }
    // The mode adjusting this kind of figure waits for the pick (OperationStep 0): handles show.
    bool handles(AdjustedFigure figure) const {
        return setting == 1 && ModeRowOf(mode()).adjusts == figure && doc.OperationStep == 0;
    }
    // Items corrected across the two planes are drawn dashed.
    bool acrossPlanes(uint8_t itemCorrected) const { return CorrectionInForce(plane, cross, itemCorrected); }
};

void DrawReferenceRectangle(const SectionContext& c);  // 1a
void DrawOtherRectangle(const SectionContext& c);      // 1b
void DrawCrossLine(const SectionContext& c);           // 1c
void DrawBaseLineW(const SectionContext& c);           // 2
void DrawBaseLineH(const SectionContext& c);           // 3
void DrawMeasurementBase(const SectionContext& c);     // 4
void DrawDistances(const SectionContext& c);           // 5
void DrawSpaces(const SectionContext& c);              // 6
void DrawInputInProgress(const SectionContext& c);     // 8
void DrawImageCorners(const SectionContext& c);        // 9

}  // namespace vmd
