#pragma once
// What the PDF report takes besides the document and the picture: the first colour
// set, the text size, the view switches and the regional number formats.
#include <cstdint>

#include "document/app_settings.h"
#include "geometry/number_format.h"

namespace vmd {

// The check marks of the View menu that decide what the report shows.
struct PdfViews {
    bool Base = true;       // showReference
    bool Distance = true;   // showDistances
    bool Space = true;      // showAreas
    bool Text = true;       // showValues
    bool SpaceName = true;  // showAreaNames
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
    // zlib level of the page's streams; zlib's default (6). A 6000 x 4000 export takes
    // about 1.2 times the bare resampling and deflating of its page image at this
    // level, and level 1 saves little time for a file 3 % larger.
    int ZlibLevel = -1;

    static PdfReportSettings FromSettings(const AppSettings& s, const PdfViews& views, const RegionalFormats& formats);
};

}  // namespace vmd
