// Modes 23-26: the cross line of two reference rectangles, the image range and zoom at
// a point.
#include "editing/pointer_modes.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// The zoom-at-point modes lay the view out anew and repaint it.
constexpr int kZoomLayoutAndRepaint = 3;

void CrossLine(ClickContext& c) {
    c.doc.Cross.CrossLinePoint = c.q(1);
    c.doc.Cross.CrossLineSet = 1;
    EditDone(c);
    c.host.SetCommand(0);
}

void ImageRange(ClickContext& c) {
    if (c.n == 0) {
        c.doc.OpStep = 1;
        c.band.StartTrace(6, c.p, c.q(1), {}, 255);
        return;
    }
    const TDPoint a = c.q(1), b = c.q(2);
    if (Distance(a, b) <= 0) return;
    c.host.ImageRange(TPoint{Roundoff(a.x), Roundoff(a.y)}, TPoint{Roundoff(b.x), Roundoff(b.y)});
    c.host.SetCommand(0);
}

}  // namespace

void MiscLeftClick(ClickContext& c) {
    switch (c.doc.uCommand) {
    case 23:
        CrossLine(c);
        break;
    case 24:
        ImageRange(c);
        break;
    case 25:
        c.host.fncZoomUp(c.p, kZoomLayoutAndRepaint, 2);
        break;
    case 26:
        c.host.fncZoomDown(c.p, kZoomLayoutAndRepaint, 0.5);
        break;
    default:
        break;
    }
}

void MiscRightClick(ClickContext& c) {
    switch (c.doc.uCommand) {
    case 23:
        c.host.SetCommand(0);
        c.host.Repaint();
        break;
    case 24:
        if (c.n >= 1) {
            c.doc.OpStep = 0;
            c.band.EndTrace();
        }
        break;
    default:
        break;
    }
}

}  // namespace vmd
