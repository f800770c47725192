/*
 * Builds a fixed-size splash window without image files: the constructor styles and places one
 * child label, and the paint handler draws the rest anew on each paint event. Positions are plain
 * pixel numbers that fit kWidth by kHeight, so a change of size means moving them by hand. The
 * window deletes itself when closed, so an instance that will be closed has to be created with
 * new.
 */
#include "dialogs/splash_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vmd {

SplashWindow::SplashWindow(const QString& versionLabel, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      versionLabel_(versionLabel) {
    setObjectName(QStringLiteral("FTitle"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window keeps the keyboard while the splash is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);

    auto* label = new QLabel(versionLabel_, this);
    label->setObjectName(QStringLiteral("versionLabel"));
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(16);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(pal);
    // Measured after the font is set, so that the label is wide enough for the bold italic text.
    label->adjustSize();
    label->move(240, 56);
}

void SplashWindow::placeOver(const QRect& frame) {
    // Half the difference in size is added to the frame's corner: a 1000 by 700 frame at (100, 50)
    // puts the window at (425, 263). With a smaller frame the offset turns negative and the window
    // stays centred.
    move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(32, 64, 112));
    sky.setColorAt(1, QColor(150, 180, 210));
    p.fillRect(rect(), sky);

    // A wall seen at an angle, with a door-sized rectangle marked on it: what the program measures.
    const QPolygonF wall({QPointF(28, 92), QPointF(218, 118), QPointF(218, 236), QPointF(28, 258)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 214, 190));
    p.drawPolygon(wall);
    p.setPen(QPen(QColor(180, 168, 146), 1));
    // Seven lines join points at the same fraction t of the left edge (92 to 258) and the right
    // edge (118 to 236). At t = 0.5 the line runs from y 175 to y 177, which gives the
    // perspective. Fractions 0 and 1 are the wall's own edges.
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        p.drawLine(QPointF(28, 92 + t * 166), QPointF(218, 118 + t * 118));
    }
    const QPolygonF door({QPointF(70, 142), QPointF(120, 149), QPointF(120, 241), QPointF(70, 249)});
    p.setPen(QPen(QColor(220, 0, 220), 2));
    p.setBrush(QColor(120, 82, 50));
    p.drawPolygon(door);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(QPointF(140, 170), QPointF(205, 178));
    // Short end marks turn the line above into a dimension line.
    p.drawLine(QPointF(140, 165), QPointF(140, 175));
    p.drawLine(QPointF(205, 173), QPointF(205, 183));

    QFont name = font();
    name.setFamily(QStringLiteral("serif"));
    name.setBold(true);
    name.setPixelSize(40);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 16, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vermada"));

    QFont sub = font();
    sub.setPixelSize(12);
    p.setFont(sub);
    p.setPen(QColor(230, 236, 245));
    p.drawText(QRect(232, 120, 110, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("写真から\n実寸の長さと\n面積を求める"));

    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past its rectangle at the right and bottom, so the
    // rectangle is shrunk to keep the border inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vmd
