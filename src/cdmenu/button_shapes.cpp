/*
 * Turns a shape and a box into a closed painter path. The hexagon and the cut-corner shape list
 * their corners clockwise from the upper left and share one helper; the others use the path's own
 * primitives. Measures come from the box, so an outline scales with it.
 */
#include "cdmenu/button_shapes.h"

#include <QPolygonF>
#include <algorithm>

namespace vmd {

namespace {

QPainterPath Polygon(const QVector<QPointF>& points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

}  // namespace

QPainterPath ButtonPath(ButtonShape shape, const QRectF& box) {
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal shortSide = std::min(box.width(), box.height());
    QPainterPath path;
    switch (shape) {
    case ButtonShape::Rectangle:
        path.addRect(box);
        return path;
    case ButtonShape::RoundRect:
        path.addRoundedRect(box, shortSide / 4, shortSide / 4);
        return path;
    case ButtonShape::Ellipse:
        path.addEllipse(box);
        return path;
    case ButtonShape::Polygon: {
        // A box of 121 by 33 gets points min(16.5, 30.25) = 16.5 deep; the width limit keeps at
        // least half the top edge straight.
        const qreal point = std::min(box.height() / 2, box.width() / 4);
        const qreal cy = box.center().y();
        return Polygon({{l + point, t}, {r - point, t}, {r, cy}, {r - point, b}, {l + point, b}, {l, cy}});
    }
    case ButtonShape::CutCorners: {
        const qreal c = shortSide / 4;
        return Polygon({{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c}, {r - c, b}, {l + c, b}, {l, b - c}, {l, t + c}});
    }
    case ButtonShape::Oval:
        path.addRoundedRect(box, shortSide / 2, shortSide / 2);
        return path;
    }
    path.addRect(box);
    return path;
}

}  // namespace vmd
