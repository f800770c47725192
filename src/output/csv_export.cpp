/*
 * Builds the export as one UTF-8 string, distances first and areas second, and converts it to
 * CP932 in a single step at the end. Both sections walk the groups in order and scan the whole
 * item list for each, so items keep their stored order within a group whatever order the groups
 * were filled in. Everything is read from the MeasureContext; the only thing the sections share is
 * the string they append to.
 */
#include "output/csv_export.h"

#include <vector>

#include "document/cp932.h"
#include "geometry/number_format.h"
#include "output/export_text.h"

namespace vmd {

namespace {

// The values are computed once for the whole list, because chains run across items; they share the
// list's index, which starts at 1.
void DistanceSection(const MeasureContext& m, std::string& out) {
    const TPlane& plane = m.plane;
    std::vector<TDistanceValue> values;
    CalcuAllDistances(m, values);
    out += "[距離]" + kExportLineEnd;
    for (int32_t g = 0; g < kExportGroupCount; ++g) {
        // The group line precedes its items and states their number, so they are counted in a pass
        // of their own.
        int count = 0;
        for (int32_t i = 1; i <= plane.DistanceCount; ++i) count += plane.DistanceList[static_cast<size_t>(i)].Group == g;
        out += GroupLine(g, count);
        for (int32_t i = 1; i <= plane.DistanceCount; ++i) {
            const TDistance& d = plane.DistanceList[static_cast<size_t>(i)];
            if (d.Group != g) continue;
            const TDistanceValue& v = values[static_cast<size_t>(i)];
            out += " " + FormatFixed(v.Length, 0) + ", " + FormatFixed(v.DX, 0) + ", " + FormatFixed(v.DY, 0) + ", " +
                   FormatFixed(v.Angle, 3) + ",";
            // Only the last distance of a chain, or one standing alone, carries the total.
            // During continuous input the last distance names the next one before it is
            // stored; that element is no distance, so the chain ends here all the same.
            const bool continues = d.Next >= 1 && d.Next <= plane.DistanceCount;
            if (!continues) out += " " + FormatFixed(ChainTotal(v), 0);
            out += kExportLineEnd;
        }
    }
}

void AreaSection(const MeasureContext& m, bool withNames, std::string& out) {
    const TPlane& plane = m.plane;
    out += "[面積]" + kExportLineEnd;
    for (int32_t g = 0; g < kExportGroupCount; ++g) {
        int count = 0;
        for (int32_t i = 1; i <= plane.SpaceCount; ++i) count += plane.SpaceList[static_cast<size_t>(i)].Group == g;
        out += GroupLine(g, count);
        for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
            const TSpace& s = plane.SpaceList[static_cast<size_t>(i)];
            if (s.Group != g) continue;
            TSpaceValue v;
            CalcuSpace(m, i, v);
            // The sign comes from the Add flag: 1 gives plus, any other value minus.
            out += std::string(s.Add == 1 ? " +" : " -") + FormatFixed(v.Area, 3) + ", " + FormatFixed(v.Perimeter, 0);
            if (withNames) out += "," + s.Name;
            out += kExportLineEnd;
        }
    }
}

}  // namespace

std::string CsvExportBytes(const MeasureContext& m, bool withNames) {
    std::string text;
    DistanceSection(m, text);
    AreaSection(m, withNames, text);
    return Utf8ToCp932(text);
}

}  // namespace vmd
