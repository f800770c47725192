#pragma once
// Small drawing steps of the report on top of the writer: pens and text colours from
// Windows colour values, and the dots at the ends of segments.
#include <cstdint>

#include "output/pdf_writer.h"

namespace vmd {

// Stroke colour from 0x00BBGGRR, width and dash (0, 0 solid; gap 0 repeats the dash).
void UsePdfPen(PdfWriter& pdf, int32_t winColor, double width, double dash, double gap);
// Font, size and fill colour for the following texts.
void UsePdfText(PdfWriter& pdf, int32_t winColor, int32_t size);
// A circle of radius 0.5 as four Bézier quarter arcs, control points 0.55 x radius
// from the arc ends along the tangents.
void PdfDot(PdfWriter& pdf, TDPoint centre);

}  // namespace vmd
