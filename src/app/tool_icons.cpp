/*
 * Draws the tool button pictures at run time, so no image files are needed. ToolIcon looks the
 * button's object name up in the table from Drawers, runs the drawer found there on a transparent
 * pixmap and wraps the result as an icon. The drawers are put together from small shape helpers
 * that share one 32 by 32 coordinate space, so a handle or cross lands on the shape drawn before
 * it. Helpers set the pen and brush they need and leave them set, and later calls paint over
 * earlier ones.
 */
#include "app/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace vmd {

namespace {

// The coordinates in the drawers are written for this size and are not scaled, so a change here
// alone would crop the pictures or leave a margin.
constexpr int kSize = 32;

// Each colour marks one kind of figure across its buttons. The buttons that adjust and delete
// areas reuse the colour of the added area.
const QColor kBase(0, 0, 0);
const QColor kBaseUnit(255, 0, 255);
const QColor kDistance(0, 128, 0);
const QColor kSpaceAdd(0, 0, 255);
const QColor kSpaceSub(255, 0, 0);

// A quadrilateral seen in perspective, as the program's rectangles are on a photograph.
QPolygonF PerspectiveQuad() { return QPolygonF({QPointF(5, 7), QPointF(27, 10), QPointF(26, 24), QPointF(6, 27)}); }

// The white filling hides the corner or line end beneath, so this has to be drawn after the shape
// it sits on.
void Handle(QPainter& p, QPointF at) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 4, 4);
}

void Cross(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
}

// The handle is drawn first so that the filled lens covers its inner end. The lens has radius 9
// around (13, 13), and the strokes of the sign reach 4 pixels from that centre.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(210, 235, 255));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(9, 13), QPointF(17, 13));
    if (plus) p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void Quad(QPainter& p, const QColor& c, bool filled) {
    p.setPen(QPen(c, 2));
    // Alpha 70 of 255 keeps the filling pale against the full-strength outline. NoBrush is set
    // explicitly because a brush left by an earlier helper would otherwise fill the shape.
    p.setBrush(filled ? QBrush(QColor(c.red(), c.green(), c.blue(), 70)) : QBrush(Qt::NoBrush));
    p.drawPolygon(PerspectiveQuad());
}

void Polygon(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 2));
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 70));
    p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(20, 4), QPointF(28, 16), QPointF(18, 28), QPointF(6, 24)}));
}

// Ends at (28, 8), the point where adjustDistanceButton puts its handle; move the two together.
void Line(QPainter& p) {
    p.setPen(QPen(kDistance, 2));
    p.drawLine(QPointF(4, 24), QPointF(28, 8));
    p.setBrush(kDistance);
    p.drawEllipse(QPointF(4, 24), 2, 2);
    p.drawEllipse(QPointF(28, 8), 2, 2);
}

// The centre (16, 16) is the middle of the picture and lies inside the shape that Polygon draws.
void Sign(QPainter& p, bool plus, const QColor& c) {
    p.setPen(QPen(c, 3));
    p.drawLine(QPointF(11, 16), QPointF(21, 16));
    if (plus) p.drawLine(QPointF(16, 11), QPointF(16, 21));
}

using Drawer = std::function<void(QPainter&)>;

// Built on the first call and kept for the life of the program. The keys must equal the object
// names that ToolPanel gives its buttons; a key with no matching button is simply never looked up.
const std::map<QString, Drawer>& Drawers() {
    static const std::map<QString, Drawer> drawers = {
        {QStringLiteral("openButton"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(150, 110, 20), 1));
             p.setBrush(QColor(240, 200, 80));
             p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14, 11), QPointF(28, 11),
                                      QPointF(28, 26), QPointF(3, 26)}));
             p.setBrush(QColor(252, 224, 120));
             p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(8, 15), QPointF(31, 15), QPointF(28, 26)}));
         }},
        {QStringLiteral("zoomInButton"), [](QPainter& p) { Magnifier(p, true); }},
        {QStringLiteral("zoomOutButton"), [](QPainter& p) { Magnifier(p, false); }},
        {QStringLiteral("zoomAllButton"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(40, 40, 40), 1));
             p.setBrush(QColor(200, 225, 245));
             p.drawRect(QRectF(8, 9, 16, 14));
             p.setPen(QPen(QColor(0, 90, 180), 2));
             for (QPointF c : {QPointF(3, 3), QPointF(29, 3), QPointF(29, 29), QPointF(3, 29)}) {
                 // The arms point inwards from each corner: at x = 3 the step is +6 and ends at 9,
                 // at x = 29 it is -6 and ends at 23.
                 const double dx = c.x() < 16 ? 6 : -6;
                 const double dy = c.y() < 16 ? 6 : -6;
                 p.drawLine(c, c + QPointF(dx, 0));
                 p.drawLine(c, c + QPointF(0, dy));
             }
         }},
        {QStringLiteral("referenceButton"),
         [](QPainter& p) {
             Quad(p, kBase, false);
             p.setBrush(kBase);
             // Marks all four corners with dots, using the pen that Quad left set.
             for (QPointF c : PerspectiveQuad()) p.drawEllipse(c, 2, 2);
         }},
        {QStringLiteral("referenceOnePointButton"),
         [](QPainter& p) {
             p.setPen(QPen(kBase, 1, Qt::DotLine));
             p.drawLine(QPointF(16, 4), QPointF(16, 28));
             p.setPen(QPen(kBase, 2));
             p.drawLine(QPointF(10, 8), QPointF(22, 8));
             p.drawLine(QPointF(16, 2), QPointF(16, 14));
             p.setBrush(kBase);
             p.drawEllipse(QPointF(16, 8), 2, 2);
         }},
        {QStringLiteral("adjustReferenceButton"),
         [](QPainter& p) {
             Quad(p, kBase, false);
             // This is the third corner of PerspectiveQuad, so the handle follows only if both are
             // changed.
             Handle(p, QPointF(26, 24));
         }},
        {QStringLiteral("measurementBaseButton"), [](QPainter& p) { Quad(p, kBaseUnit, true); }},
        {QStringLiteral("adjustMeasurementBaseButton"),
         [](QPainter& p) {
             Quad(p, kBaseUnit, true);
             Handle(p, QPointF(26, 24));
         }},
        {QStringLiteral("distanceButton"), [](QPainter& p) { Line(p); }},
        {QStringLiteral("adjustDistanceButton"),
         [](QPainter& p) {
             Line(p);
             Handle(p, QPointF(28, 8));
         }},
        {QStringLiteral("deleteDistanceButton"),
         [](QPainter& p) {
             Line(p);
             Cross(p, QPointF(22, 23));
         }},
        {QStringLiteral("addAreaButton"),
         [](QPainter& p) {
             Polygon(p, kSpaceAdd);
             Sign(p, true, kSpaceAdd);
         }},
        {QStringLiteral("subtractAreaButton"),
         [](QPainter& p) {
             Polygon(p, kSpaceSub);
             Sign(p, false, kSpaceSub);
         }},
        {QStringLiteral("adjustAreaButton"),
         [](QPainter& p) {
             Polygon(p, kSpaceAdd);
             // The third vertex of the shape from Polygon.
             Handle(p, QPointF(28, 16));
         }},
        {QStringLiteral("deleteAreaButton"),
         [](QPainter& p) {
             Polygon(p, kSpaceAdd);
             Cross(p, QPointF(22, 23));
         }},
    };
    return drawers;
}

}  // namespace

QIcon ToolIcon(const QString& buttonName) {
    const auto& drawers = Drawers();
    const auto it = drawers.find(buttonName);
    // An unknown name is no error: ToolPanel::addButton takes the null icon as the sign to show
    // the caption as text.
    if (it == drawers.end()) return {};
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    it->second(p);
    // Painting ends before QIcon takes its copy, so the pixmap is no longer in use by a painter.
    p.end();
    return QIcon(pixmap);
}

}  // namespace vmd
