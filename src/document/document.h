#pragma once
// The measurement document of the picture on screen, in two parts: its content (what is
// saved and exported: calibration, lists, setting, group, texts, picture) and the state
// of the operation in progress (mode, step, points, selection, band). Pure C++; the main
// window owns one and passes it by reference.
#include <cstdint>
#include <string>
#include <vector>

#include "document/lens_use.h"
#include "document/mode_table.h"
#include "geometry/measure.h"
#include "geometry/records.h"

namespace vmd {

struct TEffectSettings {
    int32_t Rotate = 0;   // 0 none, 1 = +90, 2 = -90
    int32_t Noise = 0;    // 0..255
    int32_t Sharp = 0;    // 0..100
    int32_t Chroma = 0;   // -100..1000
    int32_t RGBLevel = 0; // -255..255
    uint8_t RevRed = 0;
    uint8_t RevGreen = 0;
    uint8_t RevBlue = 0;
    friend bool operator==(const TEffectSettings&, const TEffectSettings&) = default;
};

// What the work files keep and the exports show. A copy of it is a complete snapshot of
// the measurements: nothing of an operation in progress comes with it.
struct DocumentContent {
    // Setting, plane and group.
    int32_t CurrentSetting = 1;  // 1..4
    int32_t CurrentGroup = 0;    // 0..5
    int32_t CurrentPlane = 0;    // 1 or 2 in setting 4, else 0

    TPlane Plane;       // the current plane
    TPlane OtherPlane;  // setting 4: the parked plane
    TCrossData Cross;   // neighbour rectangle and cross line
    TDPoint SixPoints[7];  // [1..6], setting 4

    // Texts of the W, H and unit-price boxes; read with StrToVal whenever needed.
    std::string WidthText = "1000";
    std::string HeightText = "1000";
    std::string UnitPriceText = "0";

    // The picture measured.
    std::string ImageFileName;
    int32_t ImageCheckSum = 0;
    TEffectSettings EffectSettings;
    // Whether the clicks are undistorted through a lens profile before they are measured.
    // Its profile belongs to the picture as loaded (turned upright by its EXIF).
    LensUse Lens;

    // Shorthands for the current plane.
    TBaseData& base() { return Plane.Base; }
    const TBaseData& base() const { return Plane.Base; }
    // What the values are computed from: the current plane as clicked, or, when a lens
    // profile applies, with its points undistorted. Valid until the plane, the cross line
    // or the lens change.
    MeasureContext measure() const;
    // The lens profile for the picture as shown: Lens's, turned as the image processing
    // turns the picture (the clicks are points of the turned picture).
    LensProfile shownLens() const;
    // Another plane (the parked plane, as SwapBDS would bring it in, with its cross data and
    // sizes) as measure() gives the current one, made anew only when it changes.
    MeasureContext measureOther(const TPlane& plane, const TCrossData& cross, std::string_view wText,
                                std::string_view hText) const;
    // The current plane exactly as clicked: for positions on the picture (hit tests).
    MeasureContext asClicked() const { return MeasureContext{Plane, Cross, WidthText, HeightText}; }

    // Setting 4: exchanges the current and the parked plane. Nothing otherwise.
    void SwapBDS();

    // Leaves continuous input: the prepared link to a distance not yet stored is dropped.
    void DropPendingLink();
    void RemoveDistance(int32_t k);
    // The last area moves into the hole.
    void RemoveSpace(int32_t k);

    // Rebuilds SixPoints from the two planes after setting 4 was loaded.
    void RebuildSixPoints();
    // Recomputes the derived calibration of the current plane (after a load or an edit).
    void Recalculate();

    friend bool operator==(const DocumentContent&, const DocumentContent&) = default;

private:
    LensCorrectionCache lensCache_;
    LensCorrectionCache otherLensCache_;
};

// The operation in progress. Not saved, not exported, not part of a snapshot of the
// measurements.
struct OperationState {
    // ModeCode is written only through the command routing; it stays the byte that the
    // trail prints, mode() names it.
    uint8_t ModeCode = 0;
    int32_t OperationStep = 0;
    std::vector<TDPoint> InputPoints;  // 1-based: the accepted points 1..OperationStep
    int32_t SelDistanceNo = 0;
    int32_t SelSpaceNo = 0;
    int32_t TraceMode = 0;  // the rubber band's figure kind, 0 none
    int32_t DrawnMode = 0;  // the figure kind on the screen, 0 none
    uint8_t ShowImageCorners = 0;  // the construction display of the picture's corners

    Mode mode() const { return static_cast<Mode>(ModeCode); }
};

class Document : public DocumentContent, public OperationState {
public:
    uint8_t Changed = 0;  // the content differs from what the work files hold
    // The picture's kept copies exist but could not all be made the working set when it
    // was opened (a full disk, a file that cannot be read): keeping the settings must
    // not replace them without asking. Set by LoadSet, cleared once they are replaced.
    bool KeptCopiesUnread = false;

    DocumentContent& content() { return *this; }
    const DocumentContent& content() const { return *this; }
    OperationState& operation() { return *this; }
    const OperationState& operation() const { return *this; }

    // Empties the document (start-up, before every picture). Leaves the selection
    // numbers, OtherBaseState, the image fields and the box texts alone; the caller
    // then runs the command routing for mode 0.
    void Init();

    // "最初から": clears the current plane, and in setting 4 the other one too.
    void Reset();

    // Adds a distance; in continuous mode the next element is prepared and linked.
    // Returns the new index, which becomes the selection.
    int32_t AddDistance(TDPoint p1, TDPoint p2, bool continuous);

    // Adds an area from a closed outline (last point == first). Returns the new index,
    // which becomes the selection.
    int32_t AddSpace(const std::vector<TDPoint>& outline, bool add, const std::string& name);

    // A new reference rectangle from four corners (mode 1). Returns false and changes
    // nothing when the corners give no usable quadrilateral.
    bool SetReferenceRectangle(const TDPoint (&corners)[5]);
    // Setting 4: both planes from SixPoints[1..6] (modes 2 and 3). Plane 1 ends current.
    bool SetTwoPlaneReference(const TDPoint (&six)[7]);

    // Another group is current: a chosen item of another group is no longer chosen, so
    // nothing shows the values of an item that is not drawn.
    void DropChoiceOutsideGroup();

    // Marks an edit as done; one place so that later features can hook in.
    void MarkChanged() { Changed = 1; }
};

// Drops the link a plane's last distance holds to an element prepared for a continuous
// distance that was never stored, and that element. Nothing when none is pending.
void DropPendingLink(TPlane& plane);

// Clamps and cuts names the way the stored form needs them: at most 20 bytes in
// Shift-JIS, never splitting a two-byte character.
std::string CutNameTo20Bytes(const std::string& utf8Name);

}  // namespace vmd
