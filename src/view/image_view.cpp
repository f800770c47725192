#include "view/image_view.h"

#include <QCoreApplication>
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

// Picture pixels averaged for one layout above which a wheel step is drawn from a halved
// copy first: at this size the exact average takes longer than a frame or two.
constexpr double kCoarseFirstPixels = 4e6;

double CoveredPixels(QRect target, double scale) { return double(target.width()) * target.height() / (scale * scale); }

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

ImageView::~ImageView() {
    if (refiner_.joinable()) refiner_.join();
}

void ImageView::setPicture(const Picture& picture) {
    picture_ = picture;
    // The halved copies are made after the first paint: while the picture is opened both
    // cores average it for the view.
    pyramid_.clear();
    const QImage& image = picture_.image();
    pyramidWanted_ = double(image.width()) * image.height() >= kCoarseFirstPixels;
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
    layerKept_ = false;
    overlayDirty_ = true;
}

void ImageView::setBandPainter(Painter p) { bandPainter_ = std::move(p); }

void ImageView::setOverlayChangeFinder(ChangeFinder f) {
    changeFinder_ = std::move(f);
    layerKept_ = false;
    overlayDirty_ = true;
}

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
    ++refineGeneration_;
    layerKept_ = false;
    coarse_ = false;
    scaledDirty_ = false;
    if (!hasPicture() || target_.isEmpty()) {
        scaled_ = QImage();
        return;
    }
    const double scale = layoutMapping_.DispScale;
    if (CoveredPixels(target_, scale) >= kCoarseFirstPixels) {
        const PicturePyramid::Level level = pyramid_.levelFor(scale);
        if (!level.image.isNull()) {
            RenderPicturePart(level.image, pictureAt_, scale * level.factor, target_, scaled_);
            coarse_ = true;
            startRefining();
            return;
        }
    }
    RenderPicturePart(picture_.image(), pictureAt_, scale, target_, scaled_);
    startHalving();
}

void ImageView::startHalving() {
    if (!pyramidWanted_) return;
    pyramidWanted_ = false;
    pyramid_.build(picture_.image());
}

void ImageView::waitForHalvedCopies() {
    startHalving();
    pyramid_.wait();
}

// One worker at a time: when it ends on a layout that has since changed, refined() starts
// the next one for the layout then shown.
void ImageView::startRefining() {
    if (refiner_.joinable()) return;
    refiner_ = std::thread([this, image = picture_.image(), at = pictureAt_, scale = layoutMapping_.DispScale,
                            target = target_, generation = refineGeneration_] {
        QImage exact;
        RenderPicturePart(image, at, scale, target, exact, false);
        QMetaObject::invokeMethod(
            this, [this, exact, generation] { refined(exact, generation); }, Qt::QueuedConnection);
    });
}

void ImageView::refined(const QImage& exact, int generation) {
    if (refiner_.joinable()) refiner_.join();
    if (!coarse_ || scaledDirty_) return;  // the next paint lays the picture out anew
    if (generation != refineGeneration_) {
        startRefining();
        return;
    }
    scaled_ = exact;
    coarse_ = false;
    layerKept_ = false;
    overlayDirty_ = true;
    update();
}

void ImageView::waitForExactPicture() {
    if (scaledDirty_) buildScaled();
    while (refiner_.joinable()) {
        refiner_.join();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

void ImageView::buildOverlay() {
    ++overlayBuilds_;
    if (overlay_.size() != size()) {
        overlay_ = QPixmap(size());
        layerKept_ = false;
    }
    overlayDirty_ = false;
    if (overlay_.isNull()) return;
    QPainter painter(&overlay_);
    std::optional<QRegion> parts;
    if (changeFinder_ && hasPicture()) parts = changeFinder_(painter, layoutMapping_);
    if (!layerKept_ || !parts) {
        drawLayerPart(painter, overlay_.rect());
    } else {
        for (const QRect& part : *parts) {
            painter.save();
            painter.setClipRect(part);
            drawLayerPart(painter, part);
            painter.restore();
        }
    }
    layerKept_ = true;
}

// Background, picture and overlays of one part of the layer (all of it, or a part the
// painter is clipped to).
void ImageView::drawLayerPart(QPainter& painter, const QRect& part) {
    // The scaled picture is opaque: only the margins around it need the background, which
    // spares filling the whole view on every rebuild.
    QRegion background(part);
    if (!scaled_.isNull() && !scaled_.hasAlphaChannel()) background -= QRect(target_.topLeft(), scaled_.size());
    for (const QRect& r : background) painter.fillRect(r, kBackground);
    if (!scaled_.isNull()) painter.drawImage(target_.topLeft(), scaled_);
    if (hasPicture() && overlayPainter_) overlayPainter_(painter, layoutMapping_);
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
    layerKept_ = false;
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
