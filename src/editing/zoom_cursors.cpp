#include "editing/zoom_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vmd {
namespace {

constexpr int kSize = 32;
constexpr QPoint kLensCentre(12, 12);  // the hot spot: the middle of the lens
constexpr int kLensRadius = 9;

// A magnifier with a plus or a minus in the lens, outlined in white so it shows on any picture.
QCursor MakeMagnifier(bool plus) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addEllipse(QPointF(kLensCentre), kLensRadius, kLensRadius);
    shape.moveTo(kLensCentre + QPointF(6.5, 6.5));
    shape.lineTo(28, 28);
    QPainterPath sign;
    sign.moveTo(kLensCentre + QPointF(-5, 0));
    sign.lineTo(kLensCentre + QPointF(5, 0));
    if (plus) {
        sign.moveTo(kLensCentre + QPointF(0, -5));
        sign.lineTo(kLensCentre + QPointF(0, 5));
    }
    p.setBrush(QColor(255, 255, 255, 160));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shape);
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(sign);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(sign);
    p.end();
    return QCursor(pixmap, kLensCentre.x(), kLensCentre.y());
}

}  // namespace

const QCursor& ZoomInCursor() {
    static const QCursor cursor = MakeMagnifier(true);
    return cursor;
}

const QCursor& ZoomOutCursor() {
    static const QCursor cursor = MakeMagnifier(false);
    return cursor;
}

}  // namespace vmd
