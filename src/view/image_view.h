#pragma once
// The picture display control: shows the picture at the view (StartX, StartY, DispScale),
// keeps the picture-plus-overlays layer cached and paints the rubber-band layer over it.
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "geometry/calibration.h"
#include "imaging/picture.h"
#include "view/picture_pyramid.h"

class QMouseEvent;
class QRegion;
class QWheelEvent;

namespace vmd {

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void setPicture(const Picture& picture);  // shares the pixels, no copy
    const Picture& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }

    // Image pixel (StartX, StartY) sits at the paint origin; DispScale screen px per image px.
    int32_t StartX() const { return startX_; }
    int32_t StartY() const { return startY_; }
    double DispScale() const { return dispScale_; }
    void setView(int32_t startX, int32_t startY, double dispScale);  // no painting

    // The current view values with the paint origin of the last layout. Between a change
    // of the view values and the next relayout() the origin stays that of the last layout,
    // so ViewFromImage/ImageFromView computed meanwhile agree with each other.
    ViewMapping mapping() const;
    // The part of the picture the view values put into the view, in image edge coordinates
    // (pixel i spans [i, i + 1)); it may reach beyond the picture.
    QRectF visibleImageRect() const;

    // The layers are rebuilt lazily in the next paint, so several requests before it cost one build.
    void relayout();         // lay the picture out for the view (new scaled copy), then repaint
    void repaintOverlays();  // the measurements changed: rebuild the overlay layer, repaint
    void updateBand();       // only the rubber band changed: repaint the band layer alone

    // Painters get the mapping of the layout on screen (the view values of the last relayout).
    // The overlay painter runs when the overlay layer is rebuilt, the band painter on every paint.
    using Painter = std::function<void(QPainter&, const ViewMapping&)>;
    void setOverlayPainter(Painter p);
    // Optional: before each rebuild of a layer that is kept (same layout and picture),
    // tells which parts of it the overlays change (nullopt: all); only those are drawn
    // again, with the overlay painter called under a clip to each part. It gets the
    // painter on the layer and is called on every rebuild, also when all is drawn.
    using ChangeFinder = std::function<std::optional<QRegion>(QPainter&, const ViewMapping&)>;
    void setOverlayChangeFinder(ChangeFinder f);
    void setBandPainter(Painter p);

    // For tests and benchmarks: how often each cache was rebuilt.
    int layoutBuilds() const { return layoutBuilds_; }
    int overlayBuilds() const { return overlayBuilds_; }
    QSize cachedPictureSize() const { return scaled_.size(); }  // the scaled copy kept for the layout
    const QImage& cachedPicture() const { return scaled_; }

    // A layout that would average many picture pixels is drawn first from a halved copy
    // of the picture (made on a worker after the first paint) and replaced by the exact one,
    // averaged on a worker, when that is done. For tests and benchmarks:
    bool showsCoarsePicture() const { return coarse_; }
    void waitForHalvedCopies();
    void waitForExactPicture();  // the exact picture is in the layer when this returns

signals:
    void endDispImage(int originX, int originY);  // after each paint that rebuilt the overlays
    void mousePressed(QMouseEvent* e);
    void mouseReleased(QMouseEvent* e);
    void mouseMoved(QMouseEvent* e);
    void mouseDoubleClicked(QMouseEvent* e);
    void wheelTurned(QWheelEvent* e);  // accepted by the view: connect the zoom to this signal
    void fileDropped(const QString& path);
    void pictureChanged();  // setPicture was called
    void laidOut();         // the view was laid out anew (relayout or resize)

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void computeLayout();
    void buildScaled();
    void buildOverlay();
    void drawLayerPart(QPainter& painter, const QRect& part);
    void startRefining();
    void startHalving();
    void refined(const QImage& exact, int generation);

    Picture picture_;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    double dispScale_ = 1;
    TPoint paintOrigin_;
    ViewMapping layoutMapping_;  // the view the cached layers were built for
    QPointF pictureAt_;          // view position of image point (0, 0) in that layout
    QRect target_;               // view pixels the picture covers in that layout
    QSize laidOutSize_;          // the view size of that layout
    QImage scaled_;              // the visible part of the picture at the layout's scale
    QPixmap overlay_;            // background + scaled picture + overlays
    bool scaledDirty_ = true;
    bool overlayDirty_ = true;
    Painter overlayPainter_;
    Painter bandPainter_;
    ChangeFinder changeFinder_;
    bool layerKept_ = false;  // overlay_ holds the picture of the current layout
    PicturePyramid pyramid_;
    bool pyramidWanted_ = false;  // a large picture whose halved copies are not begun
    bool coarse_ = false;     // scaled_ comes from a halved copy; the exact one is under way
    int refineGeneration_ = 0;  // counts layouts: a refined picture of an older one is dropped
    std::thread refiner_;
    int layoutBuilds_ = 0;
    int overlayBuilds_ = 0;
};

}  // namespace vmd
