/*
 * Fills the document from work files through LoadTemp, once or, for setting 4, twice, then derives
 * the corrections.
 */
#include "document/setting_read.h"

#include <exception>

#include "document/work_files.h"
#include "geometry/measure.h"

namespace vmd {

void ReadSetting(Document& doc, const std::string& folder) {
    if (doc.CurrentSetting != 4) {
        LoadTemp(doc, folder, doc.CurrentSetting);
    } else {
        doc.CurrentPlane = 2;
        std::exception_ptr planeTwoFailure;
        try {
            LoadTemp(doc, folder, 5);
        } catch (...) {
            planeTwoFailure = std::current_exception();
        }
        // LoadTemp empties the current plane first, so without this exchange loading 4 would wipe
        // what 5 gave.
        doc.SwapBDS();
        LoadTemp(doc, folder, 4);
        doc.RebuildSixPoints();
        // If loading 4 throws as well, that error leaves first and the one held from 5 is dropped.
        if (planeTwoFailure) std::rethrow_exception(planeTwoFailure);
    }
    doc.Recalculate();
    CalcuDistanceCorrection(doc.Plane, doc.Cross);
    CalcuSpaceCorrection(doc.Plane, doc.Cross);
}

}  // namespace vmd
