#include "output/sd_export.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/cp932.h"
#include "geometry/number_format.h"
#include "output/export_text.h"

namespace vmd {

namespace {

struct Shift {
    double x = 0;
    double y = 0;
};

// The real outlines of the plane's areas, each mapped once although both passes need it.
class Outlines {
public:
    explicit Outlines(const MeasureContext& m) : m_(m), done_(static_cast<size_t>(m.plane.SpaceCount) + 1) {}
    const std::vector<TDPoint>& of(int32_t i) {
        std::vector<TDPoint>& q = done_[static_cast<size_t>(i)];
        if (q.empty()) SpaceRealOutline(m_, m_.plane.SpaceList[static_cast<size_t>(i)], q);
        return q;
    }

private:
    const MeasureContext& m_;
    std::vector<std::vector<TDPoint>> done_;
};

// Moves every added area, of every group, into the first quadrant.
Shift ShiftOfAddedAreas(const MeasureContext& m, Outlines& outlines) {
    double minX = 0, minY = 0;
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        if (m.plane.SpaceList[static_cast<size_t>(i)].Add != 1) continue;
        for (const TDPoint& p : outlines.of(i)) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
        }
    }
    return Shift{std::fabs(minX), std::fabs(minY)};
}

// "%d" with the vertex count, then ", %.3f, %.3f" per vertex; the shifted coordinate is
// formatted from its extended sum.
std::string VertexLine(const std::vector<TDPoint>& q, int32_t count, Shift shift) {
    const int32_t n = count - 1;  // the closing point repeats the first
    std::string line = std::to_string(n);
    for (int32_t k = 0; k < n; ++k) {
        const TDPoint& p = q[static_cast<size_t>(k)];
        line += ", " + FormatFixed(static_cast<long double>(p.x) + shift.x, 3) + ", " +
                FormatFixed(static_cast<long double>(p.y) + shift.y, 3);
    }
    return line + kExportLineEnd;
}

}  // namespace

std::string SdExportBytes(const MeasureContext& m, int32_t group) {
    Outlines outlines(m);
    const Shift shift = ShiftOfAddedAreas(m, outlines);
    std::string text;
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        const TSpace& s = m.plane.SpaceList[static_cast<size_t>(i)];
        if (s.Group != group) continue;
        // The name goes out as stored; a comma in it is not escaped, the reader expects that.
        text += s.Name + ", " + std::to_string(s.Group) + ", " + std::to_string(s.Add) + kExportLineEnd;
        text += VertexLine(outlines.of(i), s.Count, shift);
    }
    return Utf8ToCp932(text);
}

}  // namespace vmd
