#include "editing/zoom.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/view_layout.h"

namespace vmd {
namespace {

constexpr int kWheelStep = 120;  // angle delta of one notch

int32_t TruncToInt32(double v) {
    const double t = std::trunc(v);
    if (!(t >= INT32_MIN && t <= INT32_MAX)) throw RangeError("表示位置が範囲外です");
    return int32_t(t);
}

}  // namespace

ZoomController::ZoomController(ImageView& view, QObject* parent) : QObject(parent), view_(view) {
    zoomTimer_.setSingleShot(true);
    zoomTimer_.setInterval(kZoomTimerInterval);
    connect(&zoomTimer_, &QTimer::timeout, this, &ZoomController::ZoomTimerTimer);
}

void ZoomController::saveView() { prevView_ = {view_.StartX(), view_.StartY(), view_.DispScale()}; }

void ZoomController::relayout() {
    ++relayoutCount_;
    view_.relayout();
}

double ZoomController::fitScale() const {
    const Picture& picture = view_.picture();
    const double fit = std::min(double(view_.width()) / picture.width(), double(view_.height()) / picture.height());
    return std::max(fit, kMinFitScale);
}

void ZoomController::ZoomAll() {
    ErrorFrame frame("ZoomAll");
    if (!view_.hasPicture()) return;
    saveView();
    // Start 1 loses nothing: the view centres a picture that fits.
    view_.setView(1, 1, fitScale());
    relayout();
}

bool ZoomController::fitted() const {
    return view_.hasPicture() && view_.StartX() == 1 && view_.StartY() == 1 && view_.DispScale() == fitScale();
}

void ZoomController::zoomActualSize() {
    ErrorFrame frame("mnZoom1Click");
    saveView();
    view_.setView(view_.StartX(), view_.StartY(), 1);
    relayout();
}

void ZoomController::ZoomPre() {
    ErrorFrame frame("ZoomPre");
    if (!view_.hasPicture()) return;
    view_.setView(prevView_.StartX, prevView_.StartY, prevView_.DispScale);
    relayout();
}

void ZoomController::ZoomWindow(TDPoint a, TDPoint b) {
    ErrorFrame frame("ZoomWindow");
    if (!view_.hasPicture()) return;
    const double w = std::fabs(a.x - b.x), h = std::fabs(a.y - b.y);
    // A straight horizontal or vertical gesture has no finite scale: ignored.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    const int32_t startX = TruncToInt32(std::min(a.x, b.x));
    const int32_t startY = TruncToInt32(std::min(a.y, b.y));
    saveView();
    view_.setView(startX, startY, std::min({kMaxDispScale, view_.width() / w, view_.height() / h}));
    relayout();
}

// The mapping the view will have once laid out for its current view values. It differs
// from the view's own mapping only between a zoom step and its deferred relayout (the
// wheel), where the old paint origin would place the next step's point wrongly.
ViewMapping ZoomController::layoutMapping() const {
    ViewMapping m = view_.mapping();
    const Picture& picture = view_.picture();
    m.PaintOrigin = LayOutView(view_.size(), QSize(picture.width(), picture.height()), m.StartX, m.StartY,
                               m.DispScale)
                        .PaintOrigin;
    return m;
}

void ZoomController::zoomAt(TDPoint p, int flags, double scale) {
    ViewMapping m = layoutMapping();
    const TPoint s = ViewFromImage(m, p);
    m.DispScale = scale;
    // On an axis where the zoomed picture overflows the view, image pixel Start will be the
    // view's first pixel, so the start is computed for origin 0 and p stays under s. On an
    // axis where it still fits, the layout centres it whatever the start.
    m.PaintOrigin = {0, 0};
    const TDPoint q = ImageFromView(m, s);
    view_.setView(CheckedAdd(m.StartX, TruncToInt32(p.x - q.x)), CheckedAdd(m.StartY, TruncToInt32(p.y - q.y)), scale);
    if (flags & kZoomRelayout) relayout();
    else if (flags & kZoomRepaint) view_.repaintOverlays();
}

void ZoomController::zoomInAt(TDPoint p, int flags, double factor) {
    ErrorFrame frame("fncZoomUp");
    if (factor <= 0) factor = kWheelZoomUp;
    zoomAt(p, flags, std::min(view_.DispScale() * factor, kMaxDispScale));
}

void ZoomController::zoomOutAt(TDPoint p, int flags, double factor) {
    ErrorFrame frame("fncZoomDown");
    if (factor <= 0) factor = kWheelZoomDown;
    zoomAt(p, flags, std::max(view_.DispScale() * factor, kMinDispScale));
}

void ZoomController::wheel(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    // Fine-grained wheels send parts of a notch: one zoom step per whole notch.
    if ((delta > 0) != (wheelRest_ > 0)) wheelRest_ = 0;
    wheelRest_ += delta;
    const QPoint global = e->globalPosition().toPoint();
    while (wheelRest_ <= -kWheelStep) {
        wheelRest_ += kWheelStep;
        wheelTurnedDown(global);
    }
    while (wheelRest_ >= kWheelStep) {
        wheelRest_ -= kWheelStep;
        wheelTurnedUp(global);
    }
    e->accept();
}

TDPoint ZoomController::imagePointAt(QPoint globalPos) const {
    const QPoint local = view_.mapFromGlobal(globalPos);
    return ImageFromView(layoutMapping(), {local.x(), local.y()});
}

void ZoomController::wheelTurnedDown(QPoint globalPos) {
    ErrorFrame frame("WheelZoomUp");
    zoomTimer_.stop();
    emit cursorChanged(kCursorZoomIn);
    zoomInAt(imagePointAt(globalPos), 0, kWheelZoomUp);
    zoomTimer_.start();
}

void ZoomController::wheelTurnedUp(QPoint globalPos) {
    ErrorFrame frame("WheelZoomDown");
    zoomTimer_.stop();
    emit cursorChanged(kCursorZoomOut);
    zoomOutAt(imagePointAt(globalPos), 0, kWheelZoomDown);
    zoomTimer_.start();
}

void ZoomController::ZoomTimerTimer() {
    ErrorFrame frame("ZoomTimer");
    zoomTimer_.stop();
    relayout();
    emit cursorChanged(kCursorDefault);
}

}  // namespace vmd
