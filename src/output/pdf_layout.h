#pragma once
// Where the picture goes on the report's A4 page.
#include "geometry/records.h"

namespace vmd {

struct PdfLayout {
    int pageWidth = 0;   // points
    int pageHeight = 0;
    double s = 0;        // points per picture pixel
    int w = 0;           // image box, points (and pixels of the embedded picture)
    int h = 0;
    int x0 = 0;          // lower-left corner of the image box
    int y0 = 0;

    // An image point scaled onto the page with y still pointing down from the image
    // box's top edge: (x0 + X s, Y s). Label anchors are worked out here.
    TDPoint Scaled(TDPoint image) const { return {x0 + image.x * s, image.y * s}; }
    // A scaled point turned into PDF's upward y.
    TDPoint Flip(TDPoint scaled) const { return {scaled.x, y0 + h - scaled.y}; }
    // An image point on the page: (x0 + X s, y0 + h - Y s).
    TDPoint Page(TDPoint image) const { return Flip(Scaled(image)); }
};

// Landscape 842 x 595 for a picture wider than high, else portrait 595 x 842; the
// picture scaled to touch two opposite edges and centred. A picture so long and thin
// that a side would round to nothing keeps one point there. RangeError for a picture
// without pixels.
PdfLayout PdfPageLayout(int pictureWidth, int pictureHeight);

}  // namespace vmd
