#pragma once
// The one-page PDF report: the shown picture scaled onto an A4 page with the overlays
// of the current group as vectors and the measured values as text.
#include <functional>
#include <string>

#include "document/document.h"
#include "output/pdf_report_settings.h"
#include "output/rgb_image.h"

namespace vmd {

// Called with 0..100 as the export moves through its steps.
using PdfProgress = std::function<void(int)>;

// The error-trail entry of the export; its number is the step reached.
inline constexpr const char* kPdfOutTrail = "mnPdfOut [process = %d]";

// Steps 2 to 7 of the export, for a caller that holds the trail entry itself (the
// menu command, whose own steps come before and after): page and scale, the picture
// resampled to the image box, the overlays (4-6; in the two-plane setting plane 1 in
// 4-6 and plane 2 in 14-16, leaving plane 2 current), the file written, 7. `process`
// follows the step. The file appears under `path` only when complete: it is written
// to a temporary file in the same folder and renamed, so a failure leaves an older
// file as it was and no stray file behind.
void PdfOutSteps(Document& doc, const RgbView& picture, const PdfReportSettings& settings, const std::string& path,
                 const PdfProgress& progress, int& process);

// The same for callers without steps of their own (the batch export): adds
// "exportPdf [process = N]" to the trail when an error passes.
void WritePdfReport(Document& doc, const RgbView& picture, const PdfReportSettings& settings,
                    const std::string& path, const PdfProgress& progress);

}  // namespace vmd
