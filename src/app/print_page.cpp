/*
 * Places the picture and its overlays on a page by two parallel calculations: an integer rectangle
 * for the image, and a scale with start offsets for DrawBase. Both fit and centre alike, so a
 * change to one must be made in the other.
 */
#include "app/print_page.h"

#include <QPainter>
#include <algorithm>

#include "geometry/error_trail.h"
#include "geometry/ufunc.h"
#include "view/overlay/draw_base.h"

namespace vmd {

ViewMapping PrintMapping(const QRect& printable, int pictureWidth, int pictureHeight) {
    const double pw = printable.width();
    const double ph = printable.height();
    // A 2000x1000 picture on a 1000x1000 area at 0,0 gets s = 0.5 and StartY = -500, which is 250
    // page units, the top of target below.
    const double s = std::min(ph / pictureHeight, pw / pictureWidth);
    ViewMapping view;
    view.DispScale = s;
    // Negative starts shift the picture's origin right and down by the free margin.
    view.StartX = -RoundToInt(printable.left() / s + (pw / s - pictureWidth) / 2);
    view.StartY = -RoundToInt(printable.top() / s + (ph / s - pictureHeight) / 2);
    view.PaintOrigin = {0, 0};
    return view;
}

void PrintPage(QPainter& painter, const QRect& printable, const Picture& picture, const Document& doc,
               const OverlayState& state) {
    const ViewMapping view = PrintMapping(printable, picture.width(), picture.height());
    const QSize fitted = QSize(picture.width(), picture.height()).scaled(printable.size(), Qt::KeepAspectRatio);
    const QRect target(printable.left() + (printable.width() - fitted.width()) / 2,
                       printable.top() + (printable.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    // The save and restore keep the smoothing hint from reaching DrawBase.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture.image());
    painter.restore();
    DrawBase(painter, doc, view, state, 1);
}

}  // namespace vmd
