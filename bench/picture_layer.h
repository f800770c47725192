#pragma once
// The first steps of the picture view's overlay-layer rebuild, as ImageView does them:
// the background in the margins around the opaque scaled picture, then the picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <optional>

#include "view/overlay/kept_overlay.h"

namespace vmd {

inline void PaintPictureLayer(QPainter& p, const QRect& layer, const QImage& picture, QPoint at) {
    QRegion background(layer);
    background -= QRect(at, picture.size());
    for (const QRect& r : background) p.fillRect(r, Qt::darkGray);
    p.drawImage(at, picture);
}

// A rebuild of a kept layer as ImageView does it: each changed part (or the whole layer)
// gets the background, the picture and the kept overlays, clipped to it.
inline void DrawChangedParts(QPainter& p, const std::optional<QRegion>& parts, const QRect& layer,
                             const QImage& picture, QPoint at, const KeptOverlay& kept) {
    for (const QRect& part : parts ? *parts : QRegion(layer)) {
        p.save();
        p.setClipRect(part);
        PaintPictureLayer(p, part, picture, at);
        kept.draw(p);
        p.restore();
    }
}

}  // namespace vmd
