/*
 * Turns the calibration figures, distances and areas of the document's current plane into lines,
 * dots and texts on the PDF page. DrawPdfPlane bundles its arguments in a PlanePass and runs the
 * three parts in turn, each behind its own view switch, so later parts paint over earlier ones.
 * Image points go through the layout's Scaled, with y down, and then Flip, with y up; anchors and
 * angles are worked out between the two. Pen and text settings stay in force on the writer, so
 * each part sets its own before it draws.
 */
#include "output/pdf_plane.h"

#include <algorithm>
#include <vector>

#include "geometry/checked.h"
#include "geometry/ufunc.h"
#include "output/pdf_labels.h"
#include "output/pdf_marks.h"

namespace vmd {

namespace {

// Lives for one DrawPdfPlane call: it holds references to the caller's objects, and measure is
// taken from the document as it stands when the pass is built.
struct PlanePass {
    PdfWriter& pdf;
    const PdfLayout& layout;
    const Document& doc;
    const PdfReportSettings& settings;
    MeasureContext measure;

    TDPoint Page(TDPoint image) const { return layout.Page(image); }
    // Corrected items are dashed, as they are drawn across the two planes.
    double Dash(uint8_t correctionOn) const { return CorrectionInForce(doc.Plane, doc.Cross, correctionOn) ? 10 : 0; }
    // Has to use the same condition as Dash: a corrected item gets 10 on and 3 off, the others 0
    // and 0, a solid line.
    double Gap(uint8_t correctionOn) const { return CorrectionInForce(doc.Plane, doc.Cross, correctionOn) ? 3 : 0; }
};

void DrawReferenceRectangle(const PlanePass& p) {
    const TBaseData& b = p.doc.Plane.Base;
    if (b.BaseState != 1) return;
    UsePdfPen(p.pdf, p.settings.ColorBase, 1, 0, 0);
    // Entry 5 is the end of the fourth side, so it has to repeat corner 1 for the rectangle to
    // close.
    for (int i = 1; i <= 4; ++i) p.pdf.Line(p.Page(b.BasePoint[i]), p.Page(b.BasePoint[i + 1]));
}

// Each side of the measurement base, then that side's line extended far past both
// corners, thin and dashed, so the base can be followed across the page.
void DrawMeasurementBase(const PlanePass& p) {
    if (p.doc.Plane.Base.BaseUnitSet != 1) return;
    const TDPoint* u = p.doc.Plane.UnitPoint;
    const double reach = std::max(p.layout.pageWidth, p.layout.pageHeight);
    for (int i = 1; i <= 4; ++i) {
        // Set anew for each side, because the extension drawn below leaves the thin dashed pen in
        // force.
        UsePdfPen(p.pdf, p.settings.ColorBaseUnit, 1, 0, 0);
        p.pdf.Line(p.Page(u[i]), p.Page(u[i + 1]));
        // Scaled rather than Page: reach is in points, and the angle and the projection share the
        // y-down system until Flip turns the finished ends.
        const TDPoint a = p.layout.Scaled(u[i]);
        const TDPoint b = p.layout.Scaled(u[i + 1]);
        const double angle = Angle(a, b);
        UsePdfPen(p.pdf, p.settings.ColorBaseUnit, 0.1, 3, 0);
        p.pdf.Line(p.layout.Flip(Polar(a, angle + 180, reach)), p.layout.Flip(Polar(b, angle, reach)));
    }
}

void DrawBaseLine(const PlanePass& p, uint8_t set, const TDPoint (&ends)[3]) {
    if (set != 1) return;
    UsePdfPen(p.pdf, p.settings.ColorBaseLine, 1, 0, 0);
    const TDPoint a = p.Page(ends[1]);
    const TDPoint b = p.Page(ends[2]);
    p.pdf.Line(a, b);
    PdfDot(p.pdf, a);
    PdfDot(p.pdf, b);
}

void DrawCalibration(const PlanePass& p) {
    if (!p.settings.Views.Base) return;
    DrawReferenceRectangle(p);
    DrawMeasurementBase(p);
    const TBaseData& b = p.doc.Plane.Base;
    DrawBaseLine(p, b.BaseLineWSet, b.BaseLineW);
    DrawBaseLine(p, b.BaseLineHSet, b.BaseLineH);
}

void DrawDistances(const PlanePass& p) {
    if (!p.settings.Views.Distance) return;
    const TPlane& plane = p.doc.Plane;
    std::vector<TDistanceValue> values;
    // Filled before the group filter, so values is indexed by the same i as DistanceList. With
    // texts off it stays empty, and the loop must not reach At(values, i).
    if (p.settings.Views.Text) CalcuAllDistances(p.measure, values);
    for (int32_t i = 1; i <= plane.DistanceCount; ++i) {
        const TDistance& d = At(plane.DistanceList, i);
        if (d.Group != p.doc.CurrentGroup) continue;
        UsePdfPen(p.pdf, p.settings.ColorDistance, 0.5, p.Dash(d.CorrectionOn), p.Gap(d.CorrectionOn));
        const TDPoint a = p.Page(d.P1);
        const TDPoint b = p.Page(d.P2);
        p.pdf.Line(a, b);
        PdfDot(p.pdf, a);
        PdfDot(p.pdf, b);
        if (!p.settings.Views.Text) continue;
        UsePdfText(p.pdf, p.settings.ColorDistance, p.settings.DrawTextSize);
        p.pdf.DrawText(b.x, b.y, PdfDistanceText(d, At(values, i), p.settings.Formats), 0);
    }
}

// Value and name start about the anchor: the value's baseline half a text size below
// it, the name's half a text size above.
void DrawAreaTexts(const PlanePass& p, int32_t i, const TSpace& s, const std::vector<TDPoint>& scaled,
                   int32_t color) {
    const bool value = p.settings.Views.Text;
    const bool name = p.settings.Views.SpaceName && !s.Name.empty();
    if (!value && !name) return;
    const TPoint anchor = PdfAreaAnchor(scaled);
    const int32_t half = p.settings.DrawTextSize / 2;
    UsePdfText(p.pdf, color, p.settings.DrawTextSize);
    if (value) {
        TSpaceValue v;
        CalcuSpace(p.measure, i, v);
        const std::string text = PdfAreaText(v, p.settings.Formats);
        // Half the byte count is taken as points: "3.000㎡(7,000)" has 14 bytes, so with the anchor
        // at (570, 335) and text size 12 it starts at (563, 341) before Flip.
        const TDPoint at = p.layout.Flip({static_cast<double>(anchor.x - PdfTextBytes(text) / 2),
                                          static_cast<double>(anchor.y + half)});
        p.pdf.DrawText(at.x, at.y, text, 0);
    }
    if (name) {
        const TDPoint at = p.layout.Flip({static_cast<double>(anchor.x - PdfTextBytes(s.Name) / 2),
                                          static_cast<double>(anchor.y - half)});
        p.pdf.DrawText(at.x, at.y, s.Name, 0);
    }
}

void DrawAreas(const PlanePass& p) {
    if (!p.settings.Views.Space) return;
    const TPlane& plane = p.doc.Plane;
    std::vector<TDPoint> scaled;
    for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
        const TSpace& s = At(plane.SpaceList, i);
        if (s.Group != p.doc.CurrentGroup) continue;
        const int32_t color = s.Add == 1 ? p.settings.ColorSpaceAdd : p.settings.ColorSpaceSub;
        UsePdfPen(p.pdf, color, 0.5, p.Dash(s.CorrectionOn), p.Gap(s.CorrectionOn));
        scaled.clear();
        // Points is indexed from 0, unlike SpaceList, which is indexed from 1.
        for (int32_t j = 0; j < s.Count; ++j) scaled.push_back(p.layout.Scaled(At(s.Points, j)));
        // No closing side is added: the outline closes when the last point repeats the first, so
        // five points give the four sides of a rectangle. Written as j + 1 < size() because size()
        // - 1 would wrap around for an empty list.
        for (size_t j = 0; j + 1 < scaled.size(); ++j)
            p.pdf.Line(p.layout.Flip(scaled[j]), p.layout.Flip(scaled[j + 1]));
        DrawAreaTexts(p, i, s, scaled, color);
    }
}

}  // namespace

void DrawPdfPlane(PdfWriter& pdf, const PdfLayout& layout, const Document& doc, const PdfReportSettings& settings,
                  int& process, int firstStep) {
    const PlanePass pass{pdf, layout, doc, settings, doc.measure()};
    process = firstStep;
    DrawCalibration(pass);
    process = firstStep + 1;
    DrawDistances(pass);
    process = firstStep + 2;
    DrawAreas(pass);
}

}  // namespace vmd
