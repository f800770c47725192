/*
 * Copies the colours and the text size out of the application settings and adds the caller's view
 * switches and number formats.
 */
#include "output/pdf_report_settings.h"

namespace vmd {

PdfReportSettings PdfReportSettings::FromSettings(const AppSettings& s, const PdfViews& views,
                                                  const RegionalFormats& formats) {
    // ZlibLevel is not copied below and keeps its default.
    PdfReportSettings r;
    r.ColorBase = s.ColorBase;
    r.ColorBaseLine = s.ColorBaseLine;
    r.ColorBaseUnit = s.ColorBaseUnit;
    r.ColorDistance = s.ColorDistance;
    r.ColorSpaceAdd = s.ColorSpaceAdd;
    r.ColorSpaceSub = s.ColorSpaceSub;
    r.DrawTextSize = s.DrawTextSize;
    r.Views = views;
    r.Formats = formats;
    return r;
}

}  // namespace vmd
