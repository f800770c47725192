#include "editing/zoom.h"

#include <QWheelEvent>

namespace vmd {

ZoomController::ZoomController(ImageView& view, QObject* parent) : QObject(parent), view_(view) {
    zoomTimer_.setSingleShot(true);
    zoomTimer_.setInterval(kZoomTimerInterval);
    connect(&zoomTimer_, &QTimer::timeout, this, &ZoomController::ZoomTimerTimer);
}

void ZoomController::ZoomAll() {}
void ZoomController::mnZoom1Click() {}
void ZoomController::ZoomPre() {}
void ZoomController::ZoomWindow(TDPoint, TDPoint) {}
void ZoomController::fncZoomUp(TDPoint, int, double) {}
void ZoomController::fncZoomDown(TDPoint, int, double) {}
void ZoomController::wheel(QWheelEvent*) {}
void ZoomController::FormMouseWheelDown(QPoint) {}
void ZoomController::FormMouseWheelUp(QPoint) {}
void ZoomController::ZoomTimerTimer() {}
void ZoomController::relayout() {
    ++relayoutCount_;
    view_.relayout();
}
void ZoomController::saveView() {}
void ZoomController::zoomAt(TDPoint, int, double) {}

}  // namespace vmd
