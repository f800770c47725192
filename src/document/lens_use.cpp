/*
 * Makes a copy of a plane and its cross line as seen without lens distortion, and keeps the last
 * such copy. CorrectForLens moves the points first and then recomputes what is derived from them,
 * so the derived values never mix clicked and undistorted points. The cache calls it only when one
 * of its three inputs differs.
 */
#include "document/lens_use.h"

#include "geometry/calibration.h"
#include "geometry/lens_model.h"
#include "geometry/measure.h"

namespace vmd {

namespace {

void Undistort(const LensProfile& lens, TDPoint& p) {
    if (const std::optional<TDPoint> u = UndistortPoint(lens, p)) p = *u;
}

template <size_t N>
void UndistortAll(const LensProfile& lens, TDPoint (&points)[N]) {
    for (TDPoint& p : points) Undistort(lens, p);
}

}  // namespace

LensCorrectedPlane CorrectForLens(const TPlane& plane, const TCrossData& cross, const LensProfile& lens) {
    // Works on copies, so the caller's clicks stay as they were.
    LensCorrectedPlane r{plane, cross, lens};
    TBaseData& b = r.plane.Base;
    UndistortAll(lens, b.BasePoint);
    UndistortAll(lens, b.BaseLineW);
    UndistortAll(lens, b.BaseLineH);
    UndistortAll(lens, b.BaseUnit);
    for (TDistance& d : r.plane.DistanceList)
        for (TDPoint* p : {&d.P1, &d.P2, &d.SidePoint, &d.CorrectedP1, &d.CorrectedP2}) Undistort(lens, *p);
    for (TSpace& s : r.plane.SpaceList) {
        for (TDPoint& p : s.Points) Undistort(lens, p);
        for (TDPoint& p : s.CorrectedPoints) Undistort(lens, p);
        Undistort(lens, s.SidePoint);
    }
    UndistortAll(lens, r.cross.OtherBasePoint);
    Undistort(lens, r.cross.CrossLinePoint);
    // What the clicks imply is found again from the undistorted clicks, as after a load.
    if (b.BaseState == 1) CalcuBasePoint(b, r.cross.OtherBasePoint);
    CalcuUnitPoint(r.plane);
    CalcuDistanceCorrection(r.plane, r.cross);
    CalcuSpaceCorrection(r.plane, r.cross);
    return r;
}

// The inputs are kept beside the result, as the key it is compared by.
struct LensCorrectionCache::Entry {
    TPlane plane;
    TCrossData cross;
    LensProfile lens;
    LensCorrectedPlane corrected;
};

const LensCorrectedPlane& LensCorrectionCache::For(const TPlane& plane, const TCrossData& cross,
                                                   const LensProfile& lens) const {
    // Comparing by value notices edits made in place. The old entry is replaced, not altered, so
    // copies of the cache that share it keep theirs; a reference returned earlier lasts only while
    // some cache holds its entry.
    if (!entry_ || !(entry_->plane == plane) || !(entry_->cross == cross) || !(entry_->lens == lens))
        entry_ = std::make_shared<const Entry>(Entry{plane, cross, lens, CorrectForLens(plane, cross, lens)});
    return entry_->corrected;
}

}  // namespace vmd
