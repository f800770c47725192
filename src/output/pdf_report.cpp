/*
 * Builds the one-page report in memory, the picture first and the overlays on top, and writes it
 * in one go at the end. WritePdfReport wraps PdfOutSteps in an error trail entry, and the two
 * share process, which tells how far the export got.
 */
#include "output/pdf_report.h"

#include "document/atomic_file.h"
#include "geometry/error_trail.h"
#include "output/area_resample.h"
#include "output/pdf_layout.h"
#include "output/pdf_plane.h"
#include "output/pdf_writer.h"

namespace vmd {

namespace {

void Report(const PdfProgress& progress, int percent) {
    // progress may be empty, and calling an empty std::function throws.
    if (progress) progress(percent);
}

}  // namespace

void PdfOutSteps(Document& doc, const RgbView& picture, const PdfReportSettings& settings, const std::string& path,
                 const PdfProgress& progress, int& process) {
    process = 2;
    Report(progress, 10);
    const PdfLayout layout = PdfPageLayout(picture.width, picture.height);
    // Resampled to one pixel per point of the image box: 4000 x 3000 becomes 793 x 595.
    const RgbImage page = ResampleArea(picture, layout.w, layout.h);
    Report(progress, 40);
    PdfWriter pdf(settings.ZlibLevel);
    pdf.SetPageSize(layout.pageWidth, layout.pageHeight);
    pdf.SetTitle("VermadaＰＤＦ");
    pdf.SetCreator("");
    pdf.BeginDoc();
    const int image = pdf.AddImage(page);
    Report(progress, 60);

    process = 3;
    pdf.DrawImage(image, layout.x0, layout.y0, layout.w, layout.h, 0);
    if (doc.CurrentPlane == 1 || doc.CurrentPlane == 2) {
        // Plane 1 first, then plane 2, which stays current as after a repaint.
        if (doc.CurrentPlane == 2) doc.SwapBDS();
        DrawPdfPlane(pdf, layout, doc, settings, process, 4);
        doc.SwapBDS();
        DrawPdfPlane(pdf, layout, doc, settings, process, 14);
    } else {
        DrawPdfPlane(pdf, layout, doc, settings, process, 4);
    }
    Report(progress, 70);
    // process moves to 7 only after the write, so a failed write is reported as step 6, or 16 with
    // two planes.
    WriteFileAtomically(path, pdf.EndDoc());
    process = 7;
    Report(progress, 100);
}

void WritePdfReport(Document& doc, const RgbView& picture, const PdfReportSettings& settings,
                    const std::string& path, const PdfProgress& progress) {
    int process = 2;
    // Declared after process, whose value at the time of the error goes into the trail, so process
    // must outlive the frame.
    ErrorFrame frame(kPdfOutTrail, process);
    PdfOutSteps(doc, picture, settings, path, progress, process);
}

}  // namespace vmd
