#pragma once
// The overlays of one plane drawn onto the report page as vectors: the calibration
// figures, then the distances and the areas of the current group with their texts.
#include "document/document.h"
#include "output/pdf_layout.h"
#include "output/pdf_report_settings.h"
#include "output/pdf_writer.h"

namespace vmd {

// Draws the document's current plane. `process` is set to firstStep for the
// calibration figures, firstStep + 1 for the distances and firstStep + 2 for the
// areas, so an error names the part that was being drawn.
void DrawPdfPlane(PdfWriter& pdf, const PdfLayout& layout, const Document& doc, const PdfReportSettings& settings,
                  int& process, int firstStep);

}  // namespace vmd
