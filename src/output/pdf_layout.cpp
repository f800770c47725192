#include "output/pdf_layout.h"

#include <algorithm>

#include "geometry/errors.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

int MmToPoints(long double mm) { return RoundToInt(mm * 72 / 25.4L); }

}  // namespace

PdfLayout PdfPageLayout(int pictureWidth, int pictureHeight) {
    if (pictureWidth < 1 || pictureHeight < 1) throw RangeError("画像の大きさが正しくありません");
    PdfLayout l;
    const int longSide = MmToPoints(297);
    const int shortSide = MmToPoints(210);
    const bool landscape = pictureWidth > pictureHeight;
    l.pageWidth = landscape ? longSide : shortSide;
    l.pageHeight = landscape ? shortSide : longSide;
    l.s = std::min(static_cast<double>(l.pageHeight) / pictureHeight, static_cast<double>(l.pageWidth) / pictureWidth);
    // An image of zero rows or columns is no image at all; one point keeps it valid.
    l.w = std::max(1, RoundToInt(pictureWidth * l.s));
    l.h = std::max(1, RoundToInt(pictureHeight * l.s));
    l.x0 = (l.pageWidth - l.w) / 2;
    l.y0 = (l.pageHeight - l.h) / 2;
    return l;
}

}  // namespace vmd
