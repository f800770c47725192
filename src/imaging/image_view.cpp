/*
 * A widget that keeps a picture and its view parameters and passes mouse and wheel events on as
 * signals. Storing a picture or a view schedules no repaint; relayout does, and a resize goes
 * through it as well. The lighter repaint calls differ in which dirty flags they set.
 */
#include "imaging/image_view.h"

#include <QPainter>

namespace vmd {

ImageView::ImageView(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

void ImageView::setPicture(const Picture& picture) {
    picture_ = picture;
    emit pictureChanged();
}

void ImageView::setView(int32_t startX, int32_t startY, double dispScale) {
    startX_ = startX;
    startY_ = startY;
    dispScale_ = dispScale;
}

ViewMapping ImageView::mapping() const { return {startX_, startY_, dispScale_, paintOrigin_}; }

void ImageView::relayout() {
    scaledDirty_ = overlayDirty_ = true;
    update();
    // Sent before anything is painted, since update only queues the paint event.
    emit laidOut();
}
void ImageView::repaintOverlays() {
    // scaledDirty_ is left as it is: a change of overlays does not affect the scaled picture.
    overlayDirty_ = true;
    update();
}
// Sets neither dirty flag, so a band can follow the mouse without marking other layers for
// rebuilding.
void ImageView::updateBand() { update(); }
void ImageView::setOverlayPainter(Painter p) { overlayPainter_ = std::move(p); }
void ImageView::setBandPainter(Painter p) { bandPainter_ = std::move(p); }
void ImageView::computeLayout() {}
void ImageView::buildScaled() {}
void ImageView::buildOverlay() {}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
}
void ImageView::resizeEvent(QResizeEvent*) { relayout(); }
// Qt owns the event and it lives only during the handler, so slots for these signals need a direct
// connection, not a queued one.
void ImageView::mousePressEvent(QMouseEvent* e) { emit mousePressed(e); }
void ImageView::mouseReleaseEvent(QMouseEvent* e) { emit mouseReleased(e); }
void ImageView::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e); }
void ImageView::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDoubleClicked(e); }
void ImageView::wheelEvent(QWheelEvent* e) { emit wheelTurned(e); }
void ImageView::dragEnterEvent(QDragEnterEvent*) {}
void ImageView::dragMoveEvent(QDragMoveEvent*) {}
void ImageView::dropEvent(QDropEvent*) {}

}  // namespace vmd
