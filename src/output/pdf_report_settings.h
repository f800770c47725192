#pragma once
// What the PDF report takes besides the document and the picture: the first colour
// set, the text size, the view switches and the regional number formats.
#include <cstdint>

#include "document/app_settings.h"
#include "geometry/number_format.h"

namespace vmd {

// The check marks of the View menu that decide what the report shows.
struct PdfViews {
    bool Base = true;       // mnBaseView
    bool Distance = true;   // mnDistanceView
    bool Space = true;      // mnSpaceView
    bool Text = true;       // mnTextView
    bool SpaceName = true;  // mnSpaceNameView
};

struct PdfReportSettings {
    // The first colour set, 0x00BBGGRR as in vmd.ini.
    int32_t ColorBase = 0;
    int32_t ColorBaseLine = 128;
    int32_t ColorBaseUnit = 16711935;
    int32_t ColorDistance = 32768;
    int32_t ColorSpaceAdd = 16711680;
    int32_t ColorSpaceSub = 255;
    int32_t DrawTextSize = 12;
    PdfViews Views;
    RegionalFormats Formats;
    // zlib level of the page's streams: a fast level keeps the export close to the
    // bare cost of scaling and compressing the picture, at a few per cent of size.
    int ZlibLevel = 1;

    static PdfReportSettings FromSettings(const AppSettings& s, const PdfViews& views, const RegionalFormats& formats);
};

}  // namespace vmd
