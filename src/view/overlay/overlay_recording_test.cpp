// A replayed recording must give the pixels of drawing each figure and text with its own pen,
// also where the replay leaves out setting a pen it holds already.
#include "view/overlay/overlay_recording.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "view/overlay/label_typesetter.h"
#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using overlay_test::LabelFont;

TEST(ReplayOverlay, EachFigureAndTextKeepsItsOwnPen) {
    QImage replayed(240, 80, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    QImage expected = replayed.copy();
    const QFont font = LabelFont();
    LabelTypesetter typesetter(font, &replayed);
    struct Label {
        QString text;
        QPoint at;
        QColor color;
    };
    // Texts one after another in other colours, and lines whose pens differ in colour only.
    const Label labels[] = {{"1,234", {4, 4}, Qt::red}, {"5.678㎡", {70, 4}, Qt::blue}, {"9", {150, 4}, Qt::red}};
    QPen green(Qt::green), magenta(Qt::magenta), dashed(Qt::green);
    dashed.setStyle(Qt::DashLine);
    const std::pair<QLineF, QPen> lines[] = {{QLineF(0, 40, 200, 42), green},
                                             {QLineF(0, 50, 200, 52), magenta},
                                             {QLineF(0, 60, 200, 62), dashed},
                                             {QLineF(0, 70, 200, 72), dashed}};
    OverlayRecording recording;
    recording.font = font;
    QPainter direct(&expected);
    direct.setFont(font);
    for (const Label& l : labels) {
        const LaidText laid = typesetter.Lay(l.text);
        recording.addText(QRect(l.at, laid.size), typesetter.ascent(), laid, l.color);
        typesetter.Draw(direct, laid, l.at, l.color);
    }
    for (const auto& [line, pen] : lines) {
        recording.addLine(line, pen);
        direct.setPen(pen);
        direct.drawLine(line);
    }
    const LaidText last = typesetter.Lay("0");
    recording.addText(QRect(QPoint(200, 4), last.size), typesetter.ascent(), last, Qt::blue);
    typesetter.Draw(direct, last, QPoint(200, 4), Qt::blue);
    direct.end();
    QPainter painter(&replayed);
    ReplayOverlay(painter, recording);
    painter.end();
    EXPECT_EQ(replayed, expected);
}

}  // namespace
}  // namespace vmd
