/*
 * Builds the measurements of a document as one JSON text: the picture and its reference, the
 * settings of the uncertainty, then the distances and the areas. JsonExportBytes takes one
 * MeasureContext from the document and one MeasureUncertainty from that context, and hands both to
 * the item builders, so that a value and its ± rest on the same calibration. The builders also get
 * the document's own plane, which supplies the image points as clicked. The text is put together
 * by hand, so numbers that may be infinite go through Num and free text through Str to keep it
 * valid JSON.
 */
#include "output/json_export.h"

#include <algorithm>
#include <cmath>

#include "geometry/calibration.h"
#include "geometry/error_trail.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"
#include "geometry/uncertainty.h"

namespace vmd {

namespace {

// Numbers with up to 15 significant digits, as every other text; JSON has no infinity,
// so a ± without bound (a point beyond the horizon) is null.
std::string Num(double v) { return std::isfinite(v) ? FormatGeneral(v) : std::string("null"); }

// The length of the UTF-8 sequence starting at s[i], 0 when it is not a valid one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The first byte decides the length. Continuation bytes (0x80 to 0xBF) cannot start a
    // sequence, 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass
    // U+10FFFF; these all give 0.
    size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    // A sequence cut off by the end of the string is invalid too. This check also keeps the reads
    // of the following bytes below inside the string.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) > 0x9F))) return 0;
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) > 0x8F))) return 0;
    return n;
}

// A JSON string; bytes that are not UTF-8 (a file name from another system) become U+FFFD.
std::string Str(const std::string& s) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = Utf8Length(s, i);
        if (n == 0) {
            // Only one byte is given up, and the next is looked at afresh: a quote right after a
            // broken lead byte is still escaped instead of being swallowed with it. Two stray
            // bytes therefore give two U+FFFD.
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out + "\"";
}

std::string Point(TDPoint p) { return "[" + Num(p.x) + ", " + Num(p.y) + "]"; }

std::string Points(const std::vector<TDPoint>& pts) {
    std::string out = "[";
    // The separator goes before each point but the first, so an empty list comes out as "[]".
    for (size_t i = 0; i < pts.size(); ++i) out += (i ? ", " : "") + Point(pts[i]);
    return out + "]";
}

// Takes an image point to the real plane in millimetres with the calibration of m. The point must
// come from m's plane, not from the clicked one, as the two can differ when a lens is applied.
TDPoint Real(const MeasureContext& m, TDPoint p) {
    TDPoint r;
    PlaneFromImage(m.plane, m.wText, m.hText, p, r);
    return r;
}

// `clicked`: the plane as clicked, whose points the "image" lists give; m's plane may hold
// them undistorted.
std::string DistanceItem(const MeasureContext& m, const TPlane& clicked, const MeasureUncertainty& u, int i) {
    // The same index picks the record in both planes: d is what gets measured, shown is what the
    // user clicked.
    const TDistance& d = m.plane.DistanceList[static_cast<size_t>(i)];
    const TDistance& shown = clicked.DistanceList[static_cast<size_t>(i)];
    TDistanceValue v;
    CalcuDistance(m, i, v);
    const DistanceSpread s = u.Distance(i);
    const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
    // The real end points follow the correction when it is in force, whereas "image" below keeps
    // the clicked P1 and P2 in either case.
    const TDPoint r1 = Real(m, corrected ? d.CorrectedP1 : d.P1), r2 = Real(m, corrected ? d.CorrectedP2 : d.P2);
    return "    {\"index\": " + std::to_string(i) + ", \"group\": " + std::to_string(d.Group) +
           ", \"length\": " + Num(v.Length) + ", \"lengthPm\": " + Num(s.Length) + ", \"dx\": " + Num(v.DX) +
           ", \"dxPm\": " + Num(s.DX) + ", \"dy\": " + Num(v.DY) + ", \"dyPm\": " + Num(s.DY) +
           ", \"angle\": " + Num(v.Angle) + ", \"chainTotal\": " + Num(static_cast<double>(ChainTotal(v))) +
           ", \"chainTotalPm\": " + Num(u.ChainTotal(i)) + ", \"prev\": " + std::to_string(d.Prev) +
           ", \"next\": " + std::to_string(d.Next) + ", \"corrected\": " + (corrected ? "true" : "false") +
           ", \"far\": " + (s.FarFromReference ? "true" : "false") + ", \"points\": " + Points({r1, r2}) +
           ", \"image\": " + Points({shown.P1, shown.P2}) + "}";
}

std::string AreaItem(const MeasureContext& m, const TPlane& clicked, const MeasureUncertainty& u, int i) {
    const TSpace& a = m.plane.SpaceList[static_cast<size_t>(i)];
    const TSpace& shown = clicked.SpaceList[static_cast<size_t>(i)];
    TSpaceValue v;
    CalcuSpace(m, i, v);
    const SpaceSpread s = u.Space(i);
    std::vector<TDPoint> outline;
    SpaceRealOutline(m, a, outline);
    // Count is held between 0 and the number of points stored, so the copy below cannot run past
    // the list: a Count of 6 with 5 points gives 5, a negative one gives an empty list.
    const size_t count = std::min(shown.Points.size(), static_cast<size_t>(std::max<int32_t>(shown.Count, 0)));
    const std::vector<TDPoint> image(shown.Points.begin(), shown.Points.begin() + static_cast<std::ptrdiff_t>(count));
    return "    {\"index\": " + std::to_string(i) + ", \"group\": " + std::to_string(a.Group) +
           ", \"add\": " + (a.Add == 1 ? "true" : "false") + ", \"name\": " + Str(a.Name) +
           ", \"area\": " + Num(v.Area) + ", \"areaPm\": " + Num(s.Area) + ", \"perimeter\": " + Num(v.Perimeter) +
           ", \"perimeterPm\": " + Num(s.Perimeter) + ", \"slantV\": " + Num(a.SlantV) +
           ", \"slantH\": " + Num(a.SlantH) + ", \"corrected\": " +
           (CorrectionInForce(m.plane, m.cross, a.CorrectionOn) ? "true" : "false") +
           ", \"far\": " + (s.FarFromReference ? "true" : "false") + ", \"points\": " + Points(outline) +
           ", \"image\": " + Points(image) + "}";
}

}  // namespace

// The picture's name, the area names and the lens names pass through Str, so bytes that are not
// UTF-8 cannot spoil the result. pointSigma feeds the uncertainty and is also written out, so a
// reader can tell what the ± values assume.
std::string JsonExportBytes(const Document& doc, double pointSigma) {
    ErrorFrame frame("JsonExportBytes");
    const MeasureContext m = doc.measure();
    const MeasureUncertainty u(m, pointSigma);
    const TBaseData& b = doc.Plane.Base;
    std::string out = "{\n  \"format\": \"vermada-measurements\",\n  \"version\": 1,\n";
    out += "  \"picture\": " + Str(doc.ImageFileName) + ",\n";
    out += "  \"setting\": " + std::to_string(doc.CurrentSetting) + ",\n";
    // The corners are numbered from 1 to 4; element 0 of BasePoint is not part of the rectangle. W
    // and H are the numbers read from the texts the document holds.
    out += "  \"reference\": {\"set\": " + std::string(b.BaseState == 1 ? "true" : "false") +
           ", \"W\": " + Num(StrToVal(doc.WidthText)) + ", \"H\": " + Num(StrToVal(doc.HeightText)) +
           ", \"image\": " + Points({b.BasePoint[1], b.BasePoint[2], b.BasePoint[3], b.BasePoint[4]}) + "},\n";
    // Only with a lens: the measurements of every other picture keep their bytes.
    if (doc.Lens.applied())
        out += "  \"lens\": {\"make\": " + Str(doc.Lens.Profile.Make) + ", \"model\": " + Str(doc.Lens.Profile.Model) +
               ", \"k1\": " + Num(doc.Lens.Profile.k1) + ", \"k2\": " + Num(doc.Lens.Profile.k2) + "},\n";
    // "available" tells a reader whether the uncertainty could be worked out at all.
    out += "  \"uncertainty\": {\"pointSigma\": " + Num(pointSigma) + ", \"coverage\": 0.95, \"factor\": " +
           Num(kCoverageFactor95) + ", \"available\": " + (u.Valid() ? "true" : "false") + ", \"gridStep\": [" +
           Num(u.GridStepX()) + ", " + Num(u.GridStepY()) + "]},\n";
    out += "  \"distances\": [";
    // Records count from 1. The comma is put before every item but the first, because JSON permits
    // none after the last.
    for (int i = 1; i <= doc.Plane.DistanceCount; ++i) out += (i > 1 ? ",\n" : "\n") + DistanceItem(m, doc.Plane, u, i);
    // With no distances the bracket closes on the same line, as "[]". The areas below do likewise,
    // but without a comma, being the last member.
    out += doc.Plane.DistanceCount > 0 ? "\n  ],\n" : "],\n";
    out += "  \"areas\": [";
    for (int i = 1; i <= doc.Plane.SpaceCount; ++i) out += (i > 1 ? ",\n" : "\n") + AreaItem(m, doc.Plane, u, i);
    out += doc.Plane.SpaceCount > 0 ? "\n  ]\n" : "]\n";
    return out + "}\n";
}

}  // namespace vmd
