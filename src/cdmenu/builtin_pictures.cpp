/*
 * Paints the menu's background, logo, lettering and icon in code with QPainter, so no image files
 * are loaded here. Each picture function creates a new QImage per call and keeps nothing between
 * calls; the only shared data are three constant colours. The background is built from layers,
 * where a later one covers or tints the earlier ones, so the order of the calls matters. Most
 * shapes use fixed pixel coordinates.
 */
#include "cdmenu/builtin_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include "cdmenu/menu_ini/menu_layout.h"

namespace vmd {

namespace {

const QColor kNavy(0x16, 0x3E, 0x78);
const QColor kBlue(0x2F, 0x6F, 0xC0);
const QColor kAmber(0xFF, 0xB2, 0x1E);

// Graph paper: thin lines every 10 pixels, stronger ones every 50.
void PaintGrid(QPainter& p, const QSize& size) {
    // One loop serves both directions, so it runs to the longer side; lines past the shorter side
    // fall outside the image and are clipped.
    for (int i = 0; i <= std::max(size.width(), size.height()); i += 10) {
        p.setPen(QPen(QColor(60, 100, 150, i % 50 == 0 ? 30 : 14), 1));
        p.drawLine(i, 0, i, size.height());
        p.drawLine(0, i, size.width(), i);
    }
}

// A wall seen at an angle, its rows and courses running to a vanishing point far left.
void PaintPerspectiveWall(QPainter& p) {
    const QPointF vanish(-420, 200);
    const QPointF nearTop(555, 60), nearBottom(555, 436);
    const QPointF farTop(300, 140), farBottom(300, 330);
    p.setPen(QPen(QColor(40, 90, 160, 34), 1));
    for (int k = 0; k <= 12; ++k) {
        // Both edges are cut into 12 equal parts: the rows lie 376/12, about 31 pixels, apart at
        // the near edge and 190/12, about 16, at the far one.
        const double t = k / 12.0;
        const QPointF nearPoint = nearTop + (nearBottom - nearTop) * t;
        const QPointF farPoint = farTop + (farBottom - farTop) * t;
        p.drawLine(farPoint, nearPoint);
    }
    // The step shrinks towards the near edge: 300, then about 364, 414 and 453. The added 8 keeps
    // it from reaching zero, so the loop ends.
    for (double x = 300; x <= 555; x += (555 - x) * 0.22 + 8) {
        // The same t on both rays gives top and bottom the same x, so the line is vertical; t is
        // 720/975, about 0.74, at x = 300 and 1 at x = 555.
        const double t = (x - vanish.x()) / (555 - vanish.x());
        const QPointF top = vanish + (nearTop - vanish) * t;
        const QPointF bottom = vanish + (nearBottom - vanish) * t;
        p.drawLine(top, bottom);
    }
}

// The right and bottom edges are the literals 555 and 436, which do not follow kMenuClientWidth
// and kMenuClientHeight. The gradient repeats the values of kBlue and kNavy with an alpha, so a
// change of those constants must be made here too.
void PaintSwoosh(QPainter& p) {
    QPainterPath band;
    band.moveTo(0, 400);
    band.cubicTo(160, 350, 360, 440, 555, 372);
    band.lineTo(555, 436);
    band.lineTo(0, 436);
    band.closeSubpath();
    QLinearGradient g(0, 360, 0, 436);
    g.setColorAt(0, QColor(47, 111, 192, 70));
    g.setColorAt(1, QColor(22, 62, 120, 110));
    p.fillPath(band, g);
    QPainterPath line;
    line.moveTo(0, 392);
    line.cubicTo(170, 342, 350, 430, 555, 362);
    p.strokePath(line, QPen(QColor(255, 255, 255, 170), 2));
}

// Calm, light panels behind the title and the explanation, so their texts read well.
void PaintPanels(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRect(QRect(16, 12, 523, 45));
    p.drawRect(QRect(16, 319, 520, 53));
}

QImage TransparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

QImage WallPicture() {
    const QSize size(kMenuClientWidth, kMenuClientHeight);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, size.height());
    bg.setColorAt(0, QColor(0xFB, 0xFC, 0xFE));
    bg.setColorAt(0.55, QColor(0xEE, 0xF3, 0xF9));
    bg.setColorAt(1, QColor(0xD9, 0xE4, 0xF1));
    p.fillRect(img.rect(), bg);
    PaintGrid(p, size);
    PaintPerspectiveWall(p);
    QRadialGradient light(QPointF(90, 30), 420);
    light.setColorAt(0, QColor(255, 255, 255, 150));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    // Painted over the grid and the wall, the light fades them near the top left; the swoosh and
    // panels come later and keep their full strength.
    p.fillRect(img.rect(), light);
    PaintSwoosh(p);
    PaintPanels(p);
    return img;
}

QImage LogoPicture() {
    QImage img = TransparentImage(52, 52);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(2, 2, 46, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow ends at 50, inside the 52 pixel image.
    p.drawRoundedRect(tile.translated(2, 2), 9, 9);
    QLinearGradient body(tile.topLeft(), tile.bottomLeft());
    body.setColorAt(0, kBlue);
    body.setColorAt(1, kNavy);
    p.setBrush(body);
    p.setPen(QPen(kNavy.darker(140), 1));
    p.drawRoundedRect(tile, 9, 9);
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The gloss spans y 4 to 25, ending at the tile's middle, where its gradient ends too.
    p.drawRoundedRect(QRectF(tile.left() + 2, tile.top() + 2, tile.width() - 4, tile.height() / 2 - 2), 7, 7);
    // A rectangle seen in perspective, its four corners marked, and a measured diagonal.
    const QPolygonF quad({QPointF(12, 15), QPointF(39, 11), QPointF(40, 39), QPointF(11, 35)});
    // Without this the polygon would be filled with the gloss brush.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(quad);
    p.setPen(QPen(kAmber, 1.6, Qt::DashLine, Qt::RoundCap));
    p.drawLine(quad[0], quad[2]);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    for (const QPointF& corner : quad) p.drawEllipse(corner, 2.8, 2.8);
    return img;
}

QImage TextPicture() {
    QImage img = TransparentImage(82, 34);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont mark(QStringLiteral("DejaVu Sans"));
    mark.setPixelSize(19);
    mark.setBold(true);
    mark.setItalic(true);
    p.setFont(mark);
    p.setPen(QColor(255, 255, 255, 200));
    // The pale copy, one pixel right and down, goes first so that the navy text lies on top of it.
    p.drawText(QRect(1, 1, 82, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V.M.D."));
    p.setPen(kNavy);
    p.drawText(QRect(0, 0, 82, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V.M.D."));
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(10);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(name);
    p.setPen(kNavy.lighter(130));
    p.drawText(QRect(1, 22, 82, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vermada"));
    return img;
}

// QPixmap needs a running QGuiApplication, so call this only after the application object exists.
QIcon MenuIcon() { return QIcon(QPixmap::fromImage(LogoPicture())); }

}  // namespace vmd
