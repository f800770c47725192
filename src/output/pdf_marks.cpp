/*
 * Sets pen and text state on the writer from Windows colour values, and draws a small round dot
 * without setting a pen of its own. Stroke and fill colours are separate in PDF, so preparing a
 * text leaves the line colour alone.
 */
#include "output/pdf_marks.h"

namespace vmd {

namespace {

// Red sits in the low byte: 32768 is 0x008000, which gives 0, 128 / 255 and 0.
double Red(int32_t c) { return (c & 0xFF) / 255.0; }
double Green(int32_t c) { return ((c >> 8) & 0xFF) / 255.0; }
double Blue(int32_t c) { return ((c >> 16) & 0xFF) / 255.0; }

}  // namespace

void UsePdfPen(PdfWriter& pdf, int32_t winColor, double width, double dash, double gap) {
    pdf.SetLineWidth(width);
    pdf.SetDash(dash, gap, 0);
    pdf.SetStrokeColor(Red(winColor), Green(winColor), Blue(winColor));
}

void UsePdfText(PdfWriter& pdf, int32_t winColor, int32_t size) {
    pdf.SetFont(PdfFont::MsGothic);
    pdf.SetFontSize(size);
    pdf.SetFillColor(Red(winColor), Green(winColor), Blue(winColor));
}

void PdfDot(PdfWriter& pdf, TDPoint c) {
    constexpr double r = 0.5;
    constexpr double k = 0.55 * r;
    const TDPoint east{c.x + r, c.y}, north{c.x, c.y + r}, west{c.x - r, c.y}, south{c.x, c.y - r};
    // Counterclockwise from the east, each arc starting where the last one ended.
    pdf.Bezier(east, {east.x, east.y + k}, {north.x + k, north.y}, north);
    pdf.Bezier(north, {north.x - k, north.y}, {west.x, west.y + k}, west);
    pdf.Bezier(west, {west.x, west.y - k}, {south.x - k, south.y}, south);
    pdf.Bezier(south, {south.x + k, south.y}, {east.x, east.y - k}, east);
}

}  // namespace vmd
