/*
 * Looks up a distance or an area by its list index, handing back its group and points, and makes
 * such an index the document's selection.
 */
#include "editing/listed_item.h"

#include "document/document.h"
#include "geometry/checked.h"

namespace vmd {

ListedItem ListedItemAt(const Document& doc, bool distance, int index) {
    const TPlane& plane = doc.Plane;
    // Index 0, which the selection uses for none, also ends here with exists false.
    if (index < 1 || index > (distance ? plane.DistanceCount : plane.SpaceCount)) return {};
    if (distance) {
        const TDistance& d = At(plane.DistanceList, index);
        return {true, d.Group, {d.P1, d.P2}};
    }
    const TSpace& s = At(plane.SpaceList, index);
    return {true, s.Group, s.Points};
}

void SelectListedItem(Document& doc, bool distance, int index) {
    if (distance) doc.SelDistanceNo = index;
    else doc.SelSpaceNo = index;
}

}  // namespace vmd
