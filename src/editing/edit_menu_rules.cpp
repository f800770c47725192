/*
 * Answers the Edit menu's questions from the document's flags and counts and clears its lists.
 * Nothing here asks the user, so a confirmation has to come before the delete calls.
 */
#include "editing/edit_menu_rules.h"

#include "document/document.h"

namespace vmd {

bool NewReferenceLosesWork(const Document& doc) {
    const TBaseData& base = doc.base();
    const bool work = base.BaseUnitSet == 1 || doc.Plane.DistanceCount >= 1 || doc.Plane.SpaceCount >= 1;
    return base.BaseState == 1 && work;
}

// onePoint has no effect outside planes 1 and 2.
Mode ReferenceInputMode(const Document& doc, bool onePoint) {
    if (doc.CurrentPlane != 1 && doc.CurrentPlane != 2) return Mode::ReferenceFourCorners;
    return onePoint ? Mode::ReferenceOnePoint : Mode::ReferenceSixPoints;
}

bool ReferenceSet(const Document& doc) { return doc.base().BaseState == 1; }

bool BaseLinesSet(const Document& doc) { return doc.base().BaseLineWSet == 1 || doc.base().BaseLineHSet == 1; }

TDPoint CrossLineAnchor(const Document& doc) { return doc.base().VanishPoint2; }

void DeleteAllDistances(Document& doc) {
    doc.Plane.DistanceCount = 0;
    // Leaves one blank entry, because items are numbered from 1 and entry 0 is the placeholder. A
    // link prepared past the count goes too.
    doc.Plane.DistanceList.assign(1, TDistance{});
    doc.SelDistanceNo = 0;
}

void DeleteAllAreas(Document& doc) {
    doc.Plane.SpaceCount = 0;
    doc.Plane.SpaceList.assign(1, TSpace{});
    doc.SelSpaceNo = 0;
}

// Swaps 0 and 1, and relies on the field holding one of them.
void ToggleImageCorners(Document& doc) { doc.ShowImageCorners = 1 - doc.ShowImageCorners; }

ShownState ShownStateOf(const Document& doc) {
    return {doc.mode(), doc.CurrentSetting, doc.CurrentGroup, doc.CurrentPlane, doc.OperationStep};
}

}  // namespace vmd
