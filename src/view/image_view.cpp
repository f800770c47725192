#include "view/image_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QUrl>
#include <QWheelEvent>

#include "view/view_layout.h"
#include "view/view_scaler.h"

namespace vmd {
namespace {

const QColor kBackground(96, 96, 96);

// The first local file among the dragged URLs; empty when there is none.
QString LocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setMouseTracking(true);  // the rubber band follows the mouse without a button held
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the picture takes the keyboard from the W and H boxes: keys typed
    // afterwards must not edit a length the user has left. Tab still moves between boxes.
    setFocusPolicy(Qt::ClickFocus);
}

void ImageView::setPicture(const Picture& picture) {
    picture_ = picture;
    computeLayout();
    scaledDirty_ = overlayDirty_ = true;
    emit pictureChanged();
}

void ImageView::setView(int32_t startX, int32_t startY, double dispScale) {
    startX_ = startX;
    startY_ = startY;
    dispScale_ = dispScale;
}

ViewMapping ImageView::mapping() const { return {startX_, startY_, dispScale_, paintOrigin_}; }

void ImageView::relayout() {
    computeLayout();
    scaledDirty_ = overlayDirty_ = true;
    update();
    emit laidOut();
}

void ImageView::repaintOverlays() {
    overlayDirty_ = true;
    update();
}

void ImageView::updateBand() { update(); }

void ImageView::setOverlayPainter(Painter p) {
    overlayPainter_ = std::move(p);
    overlayDirty_ = true;
}

void ImageView::setBandPainter(Painter p) { bandPainter_ = std::move(p); }

QRectF ImageView::visibleImageRect() const {
    if (!hasPicture() || !(dispScale_ > 0)) return {};
    const ViewLayout layout = LayOutView(size(), picture_.image().size(), startX_, startY_, dispScale_);
    return QRectF(-layout.pictureAt / dispScale_, QSizeF(width(), height()) / dispScale_);
}

void ImageView::computeLayout() {
    const ViewLayout layout = LayOutView(size(), picture_.image().size(), startX_, startY_, dispScale_);
    if (hasPicture()) paintOrigin_ = layout.PaintOrigin;
    layoutMapping_ = mapping();
    laidOutSize_ = size();
    pictureAt_ = layout.pictureAt;
    target_ = layout.target;
}

void ImageView::buildScaled() {
    ++layoutBuilds_;
    if (hasPicture() && !target_.isEmpty())
        RenderPicturePart(picture_.image(), pictureAt_, layoutMapping_.DispScale, target_, scaled_);
    else
        scaled_ = QImage();
    scaledDirty_ = false;
}

void ImageView::buildOverlay() {
    ++overlayBuilds_;
    if (overlay_.size() != size()) overlay_ = QPixmap(size());
    if (overlay_.isNull()) return;
    QPainter painter(&overlay_);
    // The scaled picture is opaque: only the margins around it need the background, which
    // spares filling the whole view on every rebuild.
    QRegion background(overlay_.rect());
    if (!scaled_.isNull() && !scaled_.hasAlphaChannel()) background -= QRect(target_.topLeft(), scaled_.size());
    for (const QRect& r : background) painter.fillRect(r, kBackground);
    if (!scaled_.isNull()) painter.drawImage(target_.topLeft(), scaled_);
    if (hasPicture() && overlayPainter_) overlayPainter_(painter, layoutMapping_);
    overlayDirty_ = false;
}

void ImageView::paintEvent(QPaintEvent*) {
    const bool rebuilt = overlayDirty_ || scaledDirty_ || overlay_.size() != size();
    if (scaledDirty_) buildScaled();
    if (rebuilt) buildOverlay();
    QPainter painter(this);
    if (overlay_.isNull()) {
        painter.fillRect(rect(), kBackground);
        return;
    }
    painter.drawPixmap(0, 0, overlay_);
    if (hasPicture() && bandPainter_) bandPainter_(painter, layoutMapping_);
    painter.end();
    if (rebuilt && hasPicture()) emit endDispImage(layoutMapping_.PaintOrigin.x, layoutMapping_.PaintOrigin.y);
}

void ImageView::resizeEvent(QResizeEvent*) {
    // A hidden view gets its pending resize again with every grab(): only a new size counts.
    if (size() == laidOutSize_) return;
    computeLayout();
    scaledDirty_ = overlayDirty_ = true;
    emit laidOut();
}

void ImageView::mousePressEvent(QMouseEvent* e) { emit mousePressed(e); }
void ImageView::mouseReleaseEvent(QMouseEvent* e) { emit mouseReleased(e); }
void ImageView::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e); }
void ImageView::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDoubleClicked(e); }

void ImageView::wheelEvent(QWheelEvent* e) {
    emit wheelTurned(e);
    e->accept();  // handled here; the window must not see the same turn a second time
}

void ImageView::dragEnterEvent(QDragEnterEvent* e) {
    if (!LocalFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void ImageView::dragMoveEvent(QDragMoveEvent* e) {
    if (!LocalFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void ImageView::dropEvent(QDropEvent* e) {
    const QString path = LocalFile(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    emit fileDropped(path);
}

}  // namespace vmd
