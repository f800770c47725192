#pragma once
// What the overlay drawing needs besides the document and the view mapping: the
// colour sets, the text size, the view switches and the picture size. Filled by the
// main window from its settings and menu check marks; nothing here is a widget.
#include <QColor>

#include "document/app_settings.h"
#include "geometry/number_format.h"

namespace vmd {

// One colour set of the overlay roles.
struct OverlayColors {
    QColor Base;       // reference rectangle, its guide lines, its input in progress
    QColor CrossLine;
    QColor BaseLine;   // measurement base lines W and H
    QColor BaseUnit;   // measurement base and the construction display
    QColor Distance;
    QColor SpaceAdd;
    QColor SpaceSub;
};

// First set (current plane) or second set (the parked plane of the two-plane setting).
OverlayColors FirstColorSet(const AppSettings& s);
OverlayColors SecondColorSet(const AppSettings& s);

// The check marks of the View menu, plus the polygon mode that decides which area
// vertices get handles and whether a polygon in progress is shown.
struct OverlayViews {
    bool Base = true;       // showReference
    bool Distance = true;   // showDistances
    bool Space = true;      // showAreas
    bool Text = true;       // showValues
    bool SpaceName = true;  // showAreaNames
    bool PolygonMode = false;  // polygonMode
};

struct OverlayState {
    OverlayColors Colors = FirstColorSet(AppSettings{});   // first set
    OverlayColors Colors2 = SecondColorSet(AppSettings{}); // second set
    int DrawTextSize = 12;
    bool AdjustDrawFlag = true;
    OverlayViews Views;
    // Picture size in pixels, for the image-corner construction display.
    int ImageWidth = 0;
    int ImageHeight = 0;
    RegionalFormats Formats;

    // Colours, text size and the dragging rule from the settings file.
    static OverlayState FromSettings(const AppSettings& s, const RegionalFormats& formats);
};

}  // namespace vmd
