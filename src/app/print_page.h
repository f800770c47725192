#pragma once
// One printed page: the picture fitted and centred in the printable area, the overlays
// of the current plane drawn over it with the same placement.
#include <QRect>

#include "document/document.h"
#include "geometry/calibration.h"
#include "imaging/picture.h"
#include "view/overlay/overlay_state.h"

class QPainter;

namespace vmd {

// Where the picture lands in a printable rectangle: s fits it with its aspect ratio
// kept, Start places the overlays so that they lie on the picture centred like it.
ViewMapping PrintMapping(const QRect& printable, int pictureWidth, int pictureHeight);

// Draws the picture and DrawBase of the current plane on a painter already begun on
// the page (a printer, or a picture in tests).
void PrintPage(QPainter& painter, const QRect& printable, const Picture& picture, const Document& doc,
               const OverlayState& state);

}  // namespace vmd
