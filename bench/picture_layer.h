#pragma once
// The first steps of the picture view's overlay-layer rebuild, as ImageView does them:
// the background in the margins around the opaque scaled picture, then the picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace vmd {

inline void PaintPictureLayer(QPainter& p, const QRect& layer, const QImage& picture, QPoint at) {
    QRegion background(layer);
    background -= QRect(at, picture.size());
    for (const QRect& r : background) p.fillRect(r, Qt::darkGray);
    p.drawImage(at, picture);
}

}  // namespace vmd
