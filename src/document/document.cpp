/*
 * Carries out the edits of the measurements: reference rectangles for one or two planes, distances
 * and areas. Lists are 1-based, so a list holds a filler at index 0 and one element more than its
 * count; continuous input adds one further, prepared element. New rectangles are computed on
 * copies of the planes and moved in once the geometry accepts them. In setting 4 the edits go to
 * the plane in front, which SwapBDS exchanges with the parked one.
 */
#include "document/document.h"

#include <utility>

#include "document/cp932.h"
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// The corners and reference sizes keep their old values; the state fields alone say that nothing
// is set. Each list keeps its filler element.
void ClearPlaneState(TPlane& p) {
    p.Base.BaseState = 0;
    p.Base.BaseLineWSet = 0;
    p.Base.BaseLineHSet = 0;
    p.Base.BaseUnitSet = 0;
    p.DistanceCount = 0;
    p.DistanceList.assign(1, TDistance{});
    p.SpaceCount = 0;
    p.SpaceList.assign(1, TSpace{});
}

// A new reference rectangle discards everything measured relative to the old one.
void StartNewReference(TPlane& p, const TDPoint (&corners)[5]) {
    ClearPlaneState(p);
    for (int i = 1; i <= 4; ++i) p.Base.BasePoint[i] = corners[i];
    p.Base.BasePoint[5] = corners[1];
    p.Base.BaseState = 1;
}

}  // namespace

void Document::Init() {
    ErrorFrame frame("Init");
    ShowImageCorners = 0;
    EffectSettings = TEffectSettings{};
    Lens = LensUse{};
    TraceMode = 0;
    DrawnMode = 0;
    CurrentSetting = 1;
    ClearPlaneState(Plane);
    CurrentGroup = 0;
    Cross.CrossLineSet = 0;
    Changed = 0;
    CurrentPlane = 0;
    // The parked plane's lists go too, so that nothing of the previous picture can
    // come back when the two-plane setting is entered without work files.
    ClearPlaneState(OtherPlane);
    ModeCode = 0;
    OperationStep = 0;
    InputPoints.clear();
}

void Document::Reset() {
    ErrorFrame frame("Reset");
    auto clearCurrent = [this] {
        Plane.DistanceCount = 0;
        Plane.DistanceList.assign(1, TDistance{});
        SelDistanceNo = 0;
        Plane.SpaceCount = 0;
        Plane.SpaceList.assign(1, TSpace{});
        SelSpaceNo = 0;
        Plane.Base.BaseState = 0;
        Plane.Base.BaseLineWSet = 0;
        Plane.Base.BaseLineHSet = 0;
        Plane.Base.BaseUnitSet = 0;
    };
    clearCurrent();
    // The parked plane is cleared by bringing it in front and swapping back. The box texts travel
    // through ReferenceW and ReferenceH, so each plane keeps its sizes.
    if (CurrentSetting == 4 && (CurrentPlane == 1 || CurrentPlane == 2)) {
        SwapBDS();
        clearCurrent();
        SwapBDS();
    }
    Cross.CrossLineSet = 0;
    Changed = 1;
}

void DocumentContent::SwapBDS() {
    ErrorFrame frame("SwapBDS");
    if (CurrentPlane != 1 && CurrentPlane != 2) return;
    // The boxes belong to the plane in front, so their texts go into it before the exchange. With
    // "2500" in the box and 1200 parked, the box then shows 1200.
    Plane.ReferenceW = StrToVal(WidthText);
    Plane.ReferenceH = StrToVal(HeightText);
    std::swap(Plane, OtherPlane);  // lists change owner; nothing is copied element by element
    CurrentPlane = 3 - CurrentPlane;
    WidthText = FormatGeneral(Plane.ReferenceW);
    HeightText = FormatGeneral(Plane.ReferenceH);
    // OtherPlane is now the plane just left; its corners, with the closing fifth, become the
    // neighbour rectangle of the new front plane.
    Cross.OtherBaseState = 1;
    for (int i = 1; i <= 5; ++i) Cross.OtherBasePoint[i] = OtherPlane.Base.BasePoint[i];
}

int32_t Document::AddDistance(TDPoint p1, TDPoint p2, bool continuous) {
    ErrorFrame frame("AddDistance");
    const int32_t index = CheckedAdd(Plane.DistanceCount, 1);
    int32_t prev = 0;
    // A continuous call before this one left a prepared element here, whose Prev must be read
    // before it is overwritten. After one continuous distance the list has 3 elements, so the
    // second, at index 2, takes Prev 1.
    if (Plane.DistanceList.size() > static_cast<size_t>(index)) prev = Plane.DistanceList[index].Prev;
    Plane.DistanceList.resize(OneBasedLength(index));
    TDistance& d = Plane.DistanceList[index];
    d = TDistance{};
    d.Group = CurrentGroup;
    d.P1 = p1;
    d.P2 = p2;
    d.Prev = prev;
    Plane.DistanceCount = index;
    SelDistanceNo = index;
    if (continuous) {
        const int32_t next = CheckedAdd(index, 1);
        // The prepared element is not counted in DistanceCount. The resize may move the elements,
        // so d must not be used after it.
        Plane.DistanceList.resize(OneBasedLength(index, 2));
        Plane.DistanceList[next] = TDistance{};
        Plane.DistanceList[next].Prev = index;
        Plane.DistanceList[index].Next = next;
    }
    return index;
}

void DocumentContent::DropPendingLink() { ::vmd::DropPendingLink(Plane); }

void DropPendingLink(TPlane& plane) {
    ErrorFrame frame("DropPendingLink");
    const int32_t count = plane.DistanceCount;
    if (plane.DistanceList.size() <= OneBasedLength(count)) return;
    if (count >= 1 && plane.DistanceList[count].Next > count) plane.DistanceList[count].Next = 0;
    plane.DistanceList.resize(OneBasedLength(count));
}

void DocumentContent::RemoveDistance(int32_t k) {
    ErrorFrame frame("RemoveDistance");
    // The prepared element goes first, so that the list ends at the count and the renumbering
    // meets stored distances only.
    DropPendingLink();
    if (k < 1 || k > Plane.DistanceCount) ThrowIndexError(k, OneBasedLength(Plane.DistanceCount));
    auto& arr = Plane.DistanceList;
    arr.erase(arr.begin() + k);
    for (size_t i = 1; i < arr.size(); ++i) {
        for (int32_t* link : {&arr[i].Prev, &arr[i].Next}) {
            // Links are indices, and the erase moves later elements down by one. Removing 2 from
            // the chain 1-2-3 clears both links to 2; a link to 4 would become 3.
            if (*link == k) *link = 0;
            else if (*link > k) *link = CheckedSub(*link, 1);
        }
    }
    Plane.DistanceCount = CheckedSub(Plane.DistanceCount, 1);
}

int32_t Document::AddSpace(const std::vector<TDPoint>& outline, bool add, const std::string& name) {
    ErrorFrame frame("AddSpace");
    const int32_t index = CheckedAdd(Plane.SpaceCount, 1);
    Plane.SpaceList.resize(OneBasedLength(index));
    TSpace& s = Plane.SpaceList[index];
    s = TSpace{};
    s.Group = CurrentGroup;
    s.Add = add ? 1 : 0;
    s.Count = static_cast<int32_t>(outline.size());
    s.Points = outline;
    s.CorrectedPoints.assign(outline.size(), TDPoint{});
    s.Name = CutNameTo20Bytes(name);
    Plane.SpaceCount = index;
    SelSpaceNo = index;
    return index;
}

void DocumentContent::RemoveSpace(int32_t k) {
    ErrorFrame frame("RemoveSpace");
    if (k < 1 || k > Plane.SpaceCount) ThrowIndexError(k, OneBasedLength(Plane.SpaceCount));
    auto& arr = Plane.SpaceList;
    // The last area must not be moved onto itself. Removing 1 of 3 puts area 3 at index 1, so a
    // number held for area 3 is stale afterwards.
    if (k != Plane.SpaceCount) arr[k] = std::move(arr[Plane.SpaceCount]);
    Plane.SpaceCount = CheckedSub(Plane.SpaceCount, 1);
    arr.resize(OneBasedLength(Plane.SpaceCount));
}

bool Document::SetReferenceRectangle(const TDPoint (&corners)[5]) {
    ErrorFrame frame("SetReferenceRectangle");
    // Works on a copy, so a refusal leaves the plane, the selection and Changed as they were.
    TPlane next = Plane;
    StartNewReference(next, corners);
    if (!CalcuBasePoint(next.Base, Cross.OtherBasePoint)) return false;
    CalcuUnitPoint(next);
    Plane = std::move(next);
    SelDistanceNo = 0;
    SelSpaceNo = 0;
    Cross.CrossLineSet = 0;
    Changed = 1;
    return true;
}

bool Document::SetTwoPlaneReference(const TDPoint (&six)[7]) {
    ErrorFrame frame("SetTwoPlaneReference");
    const int32_t planeBefore = CurrentPlane;
    // Plane 2 is in front during the work, so that the closing SwapBDS, which needs a plane number
    // of 1 or 2, ends with plane 1 current.
    if (CurrentPlane == 1) SwapBDS();
    if (CurrentPlane != 2) CurrentPlane = 2;
    // An unusable quadrilateral leaves the planes as they were, plane 1 current again.
    auto refuse = [&] {
        if (planeBefore == 1) SwapBDS();
        else CurrentPlane = planeBefore;
        return false;
    };
    TPlane plane2 = Plane;
    TPlane plane1 = OtherPlane;
    // Points 1 and 2 are the edge both planes share: corners 1 and 4 of plane 2, corners 2 and 3
    // of plane 1.
    const TDPoint c2[5] = {{}, six[1], six[5], six[6], six[2]};
    const TDPoint c1[5] = {{}, six[3], six[1], six[2], six[4]};
    StartNewReference(plane2, c2);
    StartNewReference(plane1, c1);
    // Each plane's other rectangle is the neighbouring plane, so both corrections work.
    if (!CalcuBasePoint(plane2.Base, plane1.Base.BasePoint)) return refuse();
    if (!CalcuBasePoint(plane1.Base, plane2.Base.BasePoint)) return refuse();
    // Plane 2 is computed again because its first pass saw plane 1's corners as passed in, and the
    // call for plane 1 may have reordered them.
    if (!CalcuBasePoint(plane2.Base, plane1.Base.BasePoint)) return refuse();
    CalcuUnitPoint(plane2);
    CalcuUnitPoint(plane1);
    Plane = std::move(plane2);
    OtherPlane = std::move(plane1);
    SwapBDS();  // plane 1 current, plane 2 parked
    for (int i = 1; i <= 6; ++i) SixPoints[i] = six[i];
    Cross.CrossLineSet = 1;
    Cross.CrossLinePoint = six[1];
    SelDistanceNo = 0;
    SelSpaceNo = 0;
    Changed = 1;
    return true;
}

void Document::DropChoiceOutsideGroup() {
    // Numbers outside 1..count, 0 included, are left alone, which also keeps the list access in
    // range.
    const auto outside = [this](const auto& list, int32_t count, int32_t k) {
        return k >= 1 && k <= count && list[size_t(k)].Group != CurrentGroup;
    };
    if (outside(Plane.DistanceList, Plane.DistanceCount, SelDistanceNo)) SelDistanceNo = 0;
    if (outside(Plane.SpaceList, Plane.SpaceCount, SelSpaceNo)) SelSpaceNo = 0;
}

void DocumentContent::RebuildSixPoints() {
    ErrorFrame frame("RebuildSixPoints");
    const TPlane& p1 = CurrentPlane == 2 ? OtherPlane : Plane;
    const TPlane& p2 = CurrentPlane == 2 ? Plane : OtherPlane;
    // Reverses the corner assignment of SetTwoPlaneReference: plane 2's corners 1, 2, 3, 4 are
    // points 1, 5, 6, 2, and plane 1 adds points 3 and 4.
    SixPoints[1] = p2.Base.BasePoint[1];
    SixPoints[2] = p2.Base.BasePoint[4];
    SixPoints[3] = p1.Base.BasePoint[1];
    SixPoints[4] = p1.Base.BasePoint[4];
    SixPoints[5] = p2.Base.BasePoint[2];
    SixPoints[6] = p2.Base.BasePoint[3];
}

LensProfile DocumentContent::shownLens() const {
    // Rotate 1 turns the picture clockwise, 2 counter-clockwise.
    return TurnedProfile(Lens.Profile, EffectSettings.Rotate == 1 ? 1 : EffectSettings.Rotate == 2 ? -1 : 0);
}

MeasureContext DocumentContent::measure() const {
    if (!Lens.applied()) return asClicked();
    const LensCorrectedPlane& c = lensCache_.For(Plane, Cross, shownLens());
    return MeasureContext{c.plane, c.cross, WidthText, HeightText, &c.lens};
}

MeasureContext DocumentContent::measureOther(const TPlane& plane, const TCrossData& cross, std::string_view wText,
                                             std::string_view hText) const {
    if (!Lens.applied()) return MeasureContext{plane, cross, wText, hText};
    // A cache of its own, so that asking for both planes in turn does not make one correction
    // replace the other.
    const LensCorrectedPlane& c = otherLensCache_.For(plane, cross, shownLens());
    return MeasureContext{c.plane, c.cross, wText, hText, &c.lens};
}

void DocumentContent::Recalculate() {
    ErrorFrame frame("Recalculate");
    // Without a rectangle the corner step is skipped. The unit points come second because an unset
    // measurement base is taken from the corners.
    if (Plane.Base.BaseState == 1) CalcuBasePoint(Plane.Base, Cross.OtherBasePoint);
    CalcuUnitPoint(Plane);
}

std::string CutNameTo20Bytes(const std::string& utf8Name) {
    const std::string sjis = Utf8ToCp932(utf8Name);
    // The limit counts Shift-JIS bytes, not UTF-8 ones. A name that fits is returned as given,
    // without a conversion back.
    if (sjis.size() <= 20) return utf8Name;
    return Cp932ToUtf8(CutCp932(sjis, 20));
}

}  // namespace vmd
