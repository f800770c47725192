/*
 * Finds the reference corner, distance or area that a point picks. Distances and areas are
 * returned by their index from 1, with 0 for no hit, and are filtered by group. Their pick radius
 * is divided by the display scale, so it covers the same span on screen at any zoom.
 */
#include "editing/hit_tests.h"

#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

// Compares p with two lines at each corner, drawn away from its two neighbours, and returns the
// nearest without a radius limit. The sign tells the side: at corner 1, whose neighbours are 4 and
// 2, the result is 1 for the side shared with 4 and -1 for the one shared with 2.
int SearchBasePointNo(const TBaseData& base, TDPoint p) {
    ErrorFrame frame("SearchBasePointNo");
    int result = 0;
    double best = 0;
    TDPoint foot;
    for (int k = 1; k <= 4; ++k) {
        const int prev = k == 1 ? 4 : k - 1;
        const int next = k == 4 ? 1 : k + 1;
        const TDPoint corner = base.BasePoint[k];
        const TDPoint e1 = Polar(corner, Angle(corner, base.BasePoint[prev]), -1000);
        const double d1 = PLDist(p, corner, e1, foot);
        if (result == 0 || d1 < best) {
            result = k;
            best = d1;
        }
        const TDPoint e2 = Polar(corner, Angle(corner, base.BasePoint[next]), -1000);
        const double d2 = PLDist(p, corner, e2, foot);
        if (d2 < best) {
            result = -k;
            best = d2;
        }
    }
    return result;
}

int SearchDistanceNo(const TPlane& plane, int32_t group, double dispScale, TDPoint p) {
    ErrorFrame frame("SearchDistanceNo");
    // Starting from the radius instead of a first candidate rejects lines too far away. At scale 2
    // the radius is half of kPickPixels. On a tie the lower number stays.
    double best = kPickPixels / dispScale;
    int result = 0;
    TDPoint foot;
    for (int32_t i = 1; i <= plane.DistanceCount; ++i) {
        const TDistance& d = plane.DistanceList.at(static_cast<size_t>(i));
        if (d.Group != group) continue;
        const double dist = PLDist(p, d.P1, d.P2, foot);
        if (dist < best) {
            best = dist;
            result = i;
        }
    }
    return result;
}

int SearchSpacePointNo(const MeasureContext& m, int32_t group, double dispScale, TDPoint p, uint8_t withVertex,
                       int32_t& vertex) {
    ErrorFrame frame("SearchSpacePointNo");
    const TPlane& plane = m.plane;
    int result = 0;
    double bestArea = 0;
    for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
        const TSpace& s = plane.SpaceList.at(static_cast<size_t>(i));
        if (s.Group != group || s.Count < 1) continue;
        if (!Inner(p, s.Points, s.Count - 1, true)) continue;
        TSpaceValue v;
        CalcuSpace(m, i, v);
        // Where areas overlap the smallest wins, so one lying inside another can still be picked.
        if (result == 0 || v.Area < bestArea) {
            result = i;
            bestArea = v.Area;
        }
    }
    // Set before the test, so the caller gets -1 when no vertex was asked for or found.
    vertex = -1;
    if (withVertex == 1) {
        double r = kPickPixels / dispScale;
        // A vertex in reach replaces the area found above, even if p lies outside the vertex's own
        // area. r shrinks with each hit, so the nearest vertex of the group wins.
        for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
            const TSpace& s = plane.SpaceList.at(static_cast<size_t>(i));
            if (s.Group != group) continue;
            // The last counted point is left out: with Count 5, j runs from 0 to 3. vertex is
            // therefore counted from 0, unlike the result.
            for (int32_t j = 0; j <= s.Count - 2 && static_cast<size_t>(j) < s.Points.size(); ++j) {
                const double d = Distance(p, s.Points[static_cast<size_t>(j)]);
                if (d < r) {
                    result = i;
                    vertex = j;
                    r = d;
                }
            }
        }
    }
    return result;
}

}  // namespace vmd
