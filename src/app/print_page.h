#pragma once
// One printed page: the picture fitted and centred in the printable area, the overlays
// of the current plane drawn over it with the same placement.
#include <QRect>

#include "document/document.h"
#include "geometry/calibration.h"
#include "imaging/picture.h"
#include "view/overlay/overlay_state.h"

class QPainter;
class QPrinter;

namespace vmd {

// Where the picture lands in a printable rectangle: s fits it with its aspect ratio
// kept, Start places the overlays so that they lie on the picture centred like it.
ViewMapping PrintMapping(const QRect& printable, int pictureWidth, int pictureHeight);

// Draws the picture and DrawBase of the current plane on a painter already begun on
// the page (a printer, or a picture in tests).
void PrintPage(QPainter& painter, const QRect& printable, const Picture& picture, const Document& doc,
               const OverlayState& state);

// The page on a printer that has been set up. The overlays' text sizes and line widths are
// screen pixels: the page is drawn at the screen's 96 dpi and scaled to the printer's
// resolution, so labels print at the size they have on screen and in the PDF report, and
// nothing is drawn into the margins. False when the printer cannot be started.
bool PrintOnPrinter(QPrinter& printer, const Picture& picture, const Document& doc, const OverlayState& state);

}  // namespace vmd
