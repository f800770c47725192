/*
 * Draws the window icon from vector shapes, once for each of five pixel sizes, so that small sizes
 * are painted directly instead of being shrunk from a large bitmap. Pixmaps need a running
 * QGuiApplication, so the icon can be built only after that exists.
 */
#include "app/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace vmd {

namespace {

QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined; clearing it keeps the area outside the rounded
    // corners see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 64-unit square, pen widths included: at size 16 the 2.5 pen
    // is 0.625 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(0x20, 0x40, 0x70));
    sky.setColorAt(1, QColor(0x96, 0xb4, 0xd2));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    p.setPen(QPen(QColor(0xb4, 0xa8, 0x92), 1));
    p.setBrush(QColor(0xe2, 0xd6, 0xbe));
    p.drawPolygon(QPolygonF({QPointF(8, 16), QPointF(56, 24), QPointF(56, 52), QPointF(8, 58)}));
    p.drawLine(QPointF(8, 30), QPointF(56, 34));
    p.drawLine(QPointF(8, 44), QPointF(56, 43));
    p.setPen(QPen(QColor(0xff, 0x00, 0xff), 2.5));
    p.setBrush(QColor(0x78, 0x4e, 0x30));
    p.drawPolygon(QPolygonF({QPointF(16, 28), QPointF(30, 30), QPointF(30, 54), QPointF(16, 56)}));
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5));
    p.drawLine(QPointF(36, 36), QPointF(52, 38));
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    p.drawLine(QPointF(36, 32), QPointF(36, 40));
    p.drawLine(QPointF(52, 34), QPointF(52, 42));
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(DrawIcon(size));
    return icon;
}

}  // namespace vmd
