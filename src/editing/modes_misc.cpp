// The cross line of two reference rectangles, the image range and zoom at a point.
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
    c.setMode(Mode::Idle);
}

void cutImageRange(ClickContext& c) {
    if (c.n == 0) {
        c.doc.OperationStep = 1;
        c.band.StartTrace(6, c.p, c.q(1), {}, 255);
        return;
    }
    const TDPoint a = c.q(1), b = c.q(2);
    if (Distance(a, b) <= 0) return;
    c.host.cutImageRange(TPoint{RoundToInt(a.x), RoundToInt(a.y)}, TPoint{RoundToInt(b.x), RoundToInt(b.y)});
    c.setMode(Mode::Idle);
}

}  // namespace

void MiscLeftClick(ClickContext& c) {
    switch (c.doc.mode()) {
    case Mode::CrossLine:
        CrossLine(c);
        break;
    case Mode::ImageRange:
        cutImageRange(c);
        break;
    case Mode::ZoomIn:
        c.zoom.zoomInAt(c.p, kZoomLayoutAndRepaint, 2);
        break;
    case Mode::ZoomOut:
        c.zoom.zoomOutAt(c.p, kZoomLayoutAndRepaint, 0.5);
        break;
    default:
        break;
    }
}

void MiscRightClick(ClickContext& c) {
    switch (c.doc.mode()) {
    case Mode::CrossLine:
        c.setMode(Mode::Idle);
        c.host.Repaint();
        break;
    case Mode::ImageRange:
        if (c.n >= 1) {
            c.doc.OperationStep = 0;
            c.band.EndTrace();
        }
        break;
    default:
        break;
    }
}

}  // namespace vmd
