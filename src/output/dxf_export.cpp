#include "output/dxf_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/calibration.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"
#include "output/dxf_writer.h"
#include "output/export_text.h"

namespace vmd {

namespace {

constexpr double kPi = std::numbers::pi;

// Colours of the program's default overlay colours: the reference black (white on a CAD
// program's dark background), distances green, added areas blue, subtracted areas red.
constexpr int kReferenceColour = 7;
constexpr int kDistanceColour = 3;
constexpr int kAddColour = 5;
constexpr int kSubtractColour = 1;
constexpr int kTextColour = 7;

struct Label {
    std::string layer;
    TDPoint at;
    double rotation = 0;  // degrees
    bool alongLine = false;  // bottom centre on a line, lifted off it; else centred on `at`
    double lift = 0;         // in text heights, along the text's up direction
    std::string text;
};

struct Figure {
    std::string layer;
    std::vector<TDPoint> points;
    bool line = false;  // a LINE of two points, else a POLYLINE
    bool closed = false;
};

// What goes into the file, gathered first: the text height follows the drawing's size.
struct Drawing {
    std::vector<Figure> figures;
    std::vector<Label> labels;
    std::array<bool, 4> used[kExportGroupCount] = {};  // distance, added, subtracted, text
    bool reference = false;
};

// A point beyond the plane's horizon has no real coordinates; a CAD reader would stop at
// the "inf" or "nan" in its place, so the file is refused rather than written broken.
void RequireFinite(TDPoint r, const char* what, int32_t index) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y))
        throw GeometryError(std::string(what) + std::to_string(index) +
                            " の点が基準矩形の面の地平線の先にあるため、ＤＸＦファイルを出力できません。");
}

TDPoint Real(const MeasureContext& m, TDPoint p, const char* what, int32_t index) {
    TDPoint r;
    PlaneFromImage(m.plane, m.wText, m.hText, p, r);
    RequireFinite(r, what, index);
    return r;
}

// The perimeter-weighted centre of an outline's edges, where the picture puts an area's
// labels; an outline without length has its first vertex.
TDPoint PerimeterCentre(const std::vector<TDPoint>& v) {
    double sumLength = 0, sumX = 0, sumY = 0;
    for (size_t j = 0; j + 1 < v.size(); ++j) {
        const double l = Distance(v[j], v[j + 1]);
        sumLength += l;
        sumX += l * (v[j].x + v[j + 1].x) / 2;
        sumY += l * (v[j].y + v[j + 1].y) / 2;
    }
    if (sumLength == 0) return v.empty() ? TDPoint{} : v[0];
    return {sumX / sumLength, sumY / sumLength};
}

void AddReference(const MeasureContext& m, Drawing& d) {
    std::vector<TDPoint> corners;
    for (int k = 1; k <= 4; ++k) corners.push_back(Real(m, m.plane.Base.BasePoint[k], "基準矩形の角", k));
    double minY = corners[0].y, sumX = 0;
    for (const TDPoint& c : corners) {
        minY = std::min(minY, c.y);
        sumX += c.x;
    }
    d.figures.push_back({DxfReferenceLayer(), corners, false, true});
    d.labels.push_back({DxfReferenceLayer(), {sumX / 4, minY}, 0, false, -1,
                        "基準矩形 W" + FormatGeneral(StrToVal(m.wText)) + " H" + FormatGeneral(StrToVal(m.hText))});
}

void AddDistances(const MeasureContext& m, std::optional<int32_t> group, Drawing& d) {
    std::vector<TDistanceValue> values;
    CalcuAllDistances(m, values);
    for (int32_t i = 1; i <= m.plane.DistanceCount; ++i) {
        const TDistance& item = m.plane.DistanceList[static_cast<size_t>(i)];
        if ((group && item.Group != *group) || item.Group < 0 || item.Group >= kExportGroupCount) continue;
        const bool corrected = CorrectionInForce(m.plane, m.cross, item.CorrectionOn);
        const TDPoint a = Real(m, corrected ? item.CorrectedP1 : item.P1, "距離", i);
        const TDPoint b = Real(m, corrected ? item.CorrectedP2 : item.P2, "距離", i);
        const TDistanceValue& v = values[static_cast<size_t>(i)];
        // The picture's label: the last distance of a chain adds the chain's total.
        std::string text = FormatFixed(v.Length, 0);
        if (item.Prev != 0 && item.Next == 0) text += "(" + FormatFixed(ChainTotal(v), 0) + ")";
        const double angle = a == b ? 0 : std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
        d.figures.push_back({DxfDistanceLayer(item.Group), {a, b}, true, false});
        d.labels.push_back({DxfTextLayer(item.Group), {(a.x + b.x) / 2, (a.y + b.y) / 2}, angle, true, 0.25, text});
        d.used[item.Group][0] = d.used[item.Group][3] = true;
    }
}

void AddAreas(const MeasureContext& m, std::optional<int32_t> group, Drawing& d) {
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        const TSpace& s = m.plane.SpaceList[static_cast<size_t>(i)];
        if ((group && s.Group != *group) || s.Group < 0 || s.Group >= kExportGroupCount || s.Count < 1) continue;
        std::vector<TDPoint> outline;
        SpaceRealOutline(m, s, outline);
        for (const TDPoint& p : outline) RequireFinite(p, "面積", i);
        TSpaceValue v;
        CalcuSpace(m, i, v);
        const bool add = s.Add == 1;
        // A closed outline repeats its first vertex at the end; the polyline closes itself.
        const bool closed = outline.size() > 1 && outline.front() == outline.back();
        std::vector<TDPoint> vertices(outline.begin(), outline.end() - (closed ? 1 : 0));
        const TDPoint centre = PerimeterCentre(outline);
        std::string text = FormatFixed(v.Area, 3) + "㎡(" + FormatFixed(v.Perimeter, 0) + ")";
        if (s.SlantV != 0 || s.SlantH != 0) text += " V" + FormatGeneral(s.SlantV) + "° H" + FormatGeneral(s.SlantH) + "°";
        d.figures.push_back({DxfAreaLayer(s.Group, add), std::move(vertices), false, closed});
        d.labels.push_back({DxfTextLayer(s.Group), centre, 0, false, 0, text});
        if (!s.Name.empty()) d.labels.push_back({DxfTextLayer(s.Group), centre, 0, false, 1.5, s.Name});
        d.used[s.Group][add ? 1 : 2] = d.used[s.Group][3] = true;
    }
}

// A fiftieth of the larger side of everything drawn, to a tenth of a millimetre: a label
// stays readable when the whole wall is in view, whatever the wall's size.
double TextHeight(const Drawing& d) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Figure& f : d.figures)
        for (const TDPoint& p : f.points) {
            minX = first ? p.x : std::min(minX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxX = first ? p.x : std::max(maxX, p.x);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
    const double side = std::max(maxX - minX, maxY - minY);
    return std::max(0.1, std::round(side / 50 * 10) / 10);
}

}  // namespace

std::string DxfReferenceLayer() { return "REFERENCE"; }
std::string DxfDistanceLayer(int32_t group) { return "GROUP" + std::to_string(group) + "_DISTANCE"; }
std::string DxfAreaLayer(int32_t group, bool add) {
    return "GROUP" + std::to_string(group) + (add ? "_AREA_ADD" : "_AREA_SUB");
}
std::string DxfTextLayer(int32_t group) { return "GROUP" + std::to_string(group) + "_TEXT"; }

std::string DxfExportBytes(const MeasureContext& m, std::optional<int32_t> group) {
    ErrorFrame frame("DxfExportBytes");
    if (m.plane.Base.BaseState != 1)
        throw GeometryError("基準矩形が設定されていないため、ＤＸＦファイルを出力できません。");
    Drawing d;
    AddReference(m, d);
    AddDistances(m, group, d);
    AddAreas(m, group, d);

    DxfWriter w;
    w.addLayer(DxfReferenceLayer(), kReferenceColour);
    for (int32_t g = 0; g < kExportGroupCount; ++g) {
        if (d.used[g][0]) w.addLayer(DxfDistanceLayer(g), kDistanceColour);
        if (d.used[g][1]) w.addLayer(DxfAreaLayer(g, true), kAddColour);
        if (d.used[g][2]) w.addLayer(DxfAreaLayer(g, false), kSubtractColour);
        if (d.used[g][3]) w.addLayer(DxfTextLayer(g), kTextColour);
    }
    for (const Figure& f : d.figures) {
        if (f.line) w.line(f.layer, f.points[0], f.points[1]);
        else w.polyline(f.layer, f.points, f.closed);
    }
    const double h = TextHeight(d);
    for (const Label& l : d.labels) {
        // The lift is along the upright text's own up direction.
        const double up = (DxfUpright(l.rotation) + 90) * kPi / 180;
        const TDPoint at{l.at.x + l.lift * h * std::cos(up), l.at.y + l.lift * h * std::sin(up)};
        w.text(l.layer, at, h, l.rotation, l.alongLine ? DxfTextAnchor::BottomCentre : DxfTextAnchor::MiddleCentre,
               l.text);
    }
    return w.bytes();
}

}  // namespace vmd
