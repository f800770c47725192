#pragma once
// The sections of one overlay drawing pass and what they share. Internal to the
// overlay painter; DrawBase runs them in order.
#include <cstdint>

#include "document/document.h"
#include "view/overlay/overlay_canvas.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

// Adjust commands: while one of them waits for the new position (OpStep 1) its kind of
// figure may be hidden, and while it waits for the pick (OpStep 0) it shows handles.
enum AdjustCommand : uint8_t {
    kAdjustReference = 4,
    kAdjustBaseLine = 7,
    kAdjustBaseUnit = 9,
    kAdjustDistance = 12,
    kAdjustSpace = 18,
};

struct SectionContext {
    const Document& doc;
    const TPlane& plane;      // the plane drawn in this pass
    const TCrossData& cross;  // the cross data as that plane sees it
    MeasureContext measure;
    const OverlayState& state;
    const OverlayColors& colors;  // the colour set of this pass
    OverlayCanvas& canvas;
    int setting;              // 1 current plane, 2 the parked plane
    int32_t selDistanceNo;    // the selection, which belongs to the current plane only
    int32_t selSpaceNo;

    uint8_t command() const { return doc.uCommand; }
    // A reference rectangle is being entered: the other figures wait.
    bool entering() const { return doc.uCommand >= 1 && doc.uCommand <= 3; }
    // The kind is being dragged and is to stay out of the rubber band's way.
    bool hidden(uint8_t adjust) const {
        return doc.uCommand == adjust && doc.OpStep == 1 && !state.AdjustDrawFlag;
    }
    bool handles(uint8_t adjust) const { return setting == 1 && doc.uCommand == adjust && doc.OpStep == 0; }
    // Items corrected across the two planes are drawn dashed.
    bool acrossPlanes(uint8_t itemHosei) const { return HoseiInForce(plane, cross, itemHosei); }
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
