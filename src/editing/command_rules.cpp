/*
 * Pairs the names of controls with predicates that take the document and a flag for the picture.
 * The predicates build on one another: Base asks for a picture and a set reference, and the rules
 * for distances, areas and two planes add their own condition to it. CommandRules joins the groups
 * into one flat list, built once, but a rule's answer is not stored, so holds has to be called
 * again after the document changes. ModeButtonName stands apart and reads the mode table.
 */
#include "editing/command_rules.h"

#include <algorithm>

#include "document/mode_table.h"

namespace vmd {

namespace {

// Takes the document without using it, because CommandRule::holds needs this signature.
bool Image(const Document&, bool image) { return image; }
bool TwoPlanes(const Document& d) { return d.CurrentPlane == 1 || d.CurrentPlane == 2; }
bool Base(const Document& d, bool image) { return image && d.base().BaseState == 1; }

bool ImageTwoPlanes(const Document& d, bool image) { return image && TwoPlanes(d); }
// One base line in either direction is enough; the two flags are joined by "or".
bool BaseLine(const Document& d, bool image) {
    return Base(d, image) && (d.base().BaseLineWSet == 1 || d.base().BaseLineHSet == 1);
}
bool BaseUnit(const Document& d, bool image) { return Base(d, image) && d.base().BaseUnitSet == 1; }
bool CrossOther(const Document& d, bool image) { return Base(d, image) && d.Cross.OtherBaseState == 1; }
bool Distances(const Document& d, bool image) { return Base(d, image) && d.Plane.DistanceCount > 0; }
bool DistanceCorrection(const Document& d, bool image) { return Distances(d, image) && d.Cross.CrossLineSet == 1; }
bool DistanceCorrectionRemove(const Document& d, bool image) {
    if (!Base(d, image)) return false;
    const auto& list = d.Plane.DistanceList;
    // Entry 0 is a placeholder, so the items are 1 to DistanceCount and the end lies one past the
    // count. The list can be longer than that: with one distance and a link prepared for the next
    // it has 3 entries, min(3, 2) gives 2, and entry 1 alone is scanned. The min also keeps the
    // end inside a list shorter than its count.
    const auto end = list.begin() + std::min<size_t>(list.size(), static_cast<size_t>(d.Plane.DistanceCount) + 1);
    // The size test comes first because begin() + 1 is not valid on an empty list. The group is
    // not looked at, so a corrected distance in a group other than the current one also enables
    // the command.
    return list.size() > 1 && std::any_of(list.begin() + 1, end, [](const TDistance& x) { return x.CorrectionOn == 1; });
}
bool Spaces(const Document& d, bool image) { return Base(d, image) && d.Plane.SpaceCount > 0; }
bool SpaceCorrection(const Document& d, bool image) { return Spaces(d, image) && d.Cross.CrossLineSet == 1; }
bool SpaceCorrectionRemove(const Document& d, bool image) {
    if (!Base(d, image)) return false;
    const auto& list = d.Plane.SpaceList;
    // Same bounds as for the distances: a SpaceCount of 3 in a list of 4 gives min(4, 4), so
    // entries 1 to 3 are scanned.
    const auto end = list.begin() + std::min<size_t>(list.size(), static_cast<size_t>(d.Plane.SpaceCount) + 1);
    return list.size() > 1 && std::any_of(list.begin() + 1, end, [](const TSpace& x) { return x.CorrectionOn == 1; });
}
bool TwoPlanesBase(const Document& d, bool image) { return Base(d, image) && TwoPlanes(d); }
// A lens profile is known for the picture once the user was asked about it.
bool LensKnown(const Document& d, bool image) { return image && d.Lens.Choice != LensUse::Undecided; }
// The narrowest rule: picture, reference, plane 1 or 2, and the adjusting mode, so it can change
// with the mode alone.
bool Lock(const Document& d, bool image) { return TwoPlanesBase(d, image) && d.mode() == Mode::ReferenceAdjust; }

std::vector<CommandRule> Rules(std::initializer_list<const char*> names, bool (*holds)(const Document&, bool)) {
    std::vector<CommandRule> out;
    for (const char* n : names) out.push_back({QLatin1String(n), holds});
    return out;
}

}  // namespace

// The static list is filled on the first call and lives until the program ends, so callers may
// keep the reference. Put a control in one group only: a search that stops at the first match
// would not reach a second rule of the same name.
const std::vector<CommandRule>& CommandRules() {
    static const std::vector<CommandRule> rules = [] {
        std::vector<std::vector<CommandRule>> parts = {
            Rules({"settingCombo", "groupChoice", "settingMenu", "groupMenu", "printPicture", "exportPdf", "exportCsv",
                   "exportSd", "setReference", "imageEffects", "imageRange", "zoomAll", "zoomActualSize", "zoomIn", "zoomOut",
                   "referenceButton", "zoomAllButton", "zoomInButton", "zoomOutButton"},
                  Image),
            Rules({"referenceOnePointButton"}, ImageTwoPlanes),
            Rules({"exportDxf", "makeRectified", "adjustReference", "setBaseLineW", "setBaseLineH", "setMeasurementBase", "resetAll", "measureDistance", "addArea",
                   "subtractArea", "adjustReferenceButton", "baseLineWButton", "baseLineHButton",
                   "measurementBaseButton", "distanceButton", "addAreaButton", "subtractAreaButton"},
                  Base),
            Rules({"adjustBaseLines", "adjustBaseLinesButton"}, BaseLine),
            Rules({"adjustMeasurementBase", "adjustMeasurementBaseButton"}, BaseUnit),
            Rules({"setCrossLine"}, CrossOther),
            Rules({"adjustDistance", "deleteDistance", "deleteAllDistances", "adjustDistanceButton",
                   "deleteDistanceButton"},
                  Distances),
            Rules({"correctDistance"}, DistanceCorrection),
            Rules({"removeDistanceCorrection"}, DistanceCorrectionRemove),
            Rules({"adjustArea", "setAreaSlant", "deleteArea", "deleteAllAreas", "renameArea",
                   "adjustAreaButton", "deleteAreaButton"},
                  Spaces),
            Rules({"correctArea"}, SpaceCorrection),
            Rules({"removeAreaCorrection"}, SpaceCorrectionRemove),
            Rules({"switchPlane", "switchPlaneButton", "autoPlaneSwitchCheck"}, TwoPlanesBase),
            Rules({"lockBaseLinesCheck"}, Lock),
            Rules({"applyLens"}, LensKnown),
        };
        std::vector<CommandRule> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }();
    return rules;
}

// A mode without a button has a null toolButton in its row, which becomes an empty QString here.
QString ModeButtonName(uint8_t mode) {
    const char* button = ModeRowOf(mode).toolButton;
    return button ? QLatin1String(button) : QString();
}

}  // namespace vmd
