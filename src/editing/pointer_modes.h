#pragma once
// The clicks of the operation modes, one unit per family. Each handler works on the
// document through copies where a failure midway could leave half of an edit behind:
// the edit is committed in one step, then the window is told (result line, repaint) and
// the mode set.
#include <cstdint>
#include <utility>
#include <vector>

#include "document/document.h"
#include "editing/pointer_host.h"
#include "editing/pointer_input.h"
#include "editing/rubber_band.h"
#include "editing/view_zoom.h"

namespace vmd {

struct ClickContext {
    Document& doc;
    PointerInput& input;  // sets the mode
    PointerHost& host;
    ViewZoom& zoom;
    RubberBand& band;
    PickState& pick;
    const PointerContext& at;  // the view, switches and colours of the event
    TDPoint p;        // the release position (band, plane choice, inspection)
    int32_t n;        // OperationStep before the click

    double scale() const { return at.view.DispScale; }  // view pixels per image pixel
    const BandColors& colors() const { return at.colors; }
    const PointerSwitches& switches() const { return at.switches; }
    void setMode(Mode mode) { input.setMode(mode); }
    // InputPoints[k]: the accepted points and, at n + 1, the press of this click.
    TDPoint q(int32_t k) const;
    void setQ(int32_t k, TDPoint v);
    // The new point differs from the previous one.
    bool Accepted() const;
    // a and b at most 20 view pixels apart.
    bool WithinPick(TDPoint a, TDPoint b) const;
};

// In the two-plane setting with automatic choice: the plane on whose side p lies
// becomes current.
void AutomaticPlaneChoice(ClickContext& c, bool repaint);
// Every completed edit passes here: the document is marked changed and repainted.
void EditDone(ClickContext& c);

// What follows an edit of the current plane before it is committed.
enum class Follow : uint8_t {
    Abandon,        // nothing to commit: the plane stays as it was
    Nothing,        // nothing measured depends on what changed
    DistanceCorrection,  // the corrected points of the distances
    SpaceCorrection,     // the corrected points of the areas
    Calibration,    // the measurement-base outline, then every corrected point
};

// Computes what follows on the edited plane, commits it, passes the edit to EditDone and,
// when anything measured changed, shows the result line.
void CommitPlane(ClickContext& c, TPlane&& plane, Follow follow);

// The plane edits of the modes: edit(TPlane&) works on a copy of the current plane and
// returns what follows, which is worked out on the copy too. Only then does the copy
// replace the plane, so a failure midway leaves the document as it was.
template <class Edit>
void EditPlane(ClickContext& c, Edit&& edit) {
    TPlane plane = c.doc.Plane;
    const Follow follow = std::forward<Edit>(edit)(plane);
    if (follow != Follow::Abandon) CommitPlane(c, std::move(plane), follow);
}

// The first click of a perspective correction picked an item: wait for the side
// projection position with a line from the vertical vanishing point.
void BeginSidePick(ClickContext& c);
// The corrected points of every corrected distance and area of the plane.
void RecomputeCorrection(TPlane& plane, const TCrossData& cross);
// The rectangle with the diagonal a-b whose sides follow the plane's perspective.
std::vector<TDPoint> PerspectiveRectangle(TDPoint a, TDPoint b, TDPoint v1, TDPoint v2);

inline constexpr const char* kUnusableReference =
    "基準矩形の４点が正しくありません。対角線が交わるように指示してください。";

// The reference family: reference rectangle, two-plane reference, adjusting a corner.
void ReferenceLeftClick(ClickContext& c);
void ReferenceRightClick(ClickContext& c);
// The base-line family: base lines W and H, the measurement base, their adjustment.
void BaseLineLeftClick(ClickContext& c);
void BaseLineRightClick(ClickContext& c);
// The distance family: distances, their deletion, adjustment and perspective correction.
void DistanceLeftClick(ClickContext& c);
void DistanceRightClick(ClickContext& c);
// The area family: areas, their deletion, adjustment, slant, correction and name.
void AreaLeftClick(ClickContext& c);
void AreaRightClick(ClickContext& c);
// The cross line, the image range and zoom at a point.
void MiscLeftClick(ClickContext& c);
void MiscRightClick(ClickContext& c);

}  // namespace vmd
