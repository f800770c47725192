#pragma once
// What one overlay drawing pass puts on the layer, as the painter calls it makes: lines,
// circles and label texts in the layer's coordinates with the pen of each. Drawn
// as it is, a recording gives the very pixels the drawing gives; compared with the last
// one, it tells which parts of a kept layer an edit changed, so that only those are drawn
// again.
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <optional>
#include <vector>

#include "view/overlay/label_typesetter.h"

namespace vmd {

struct OverlayCommand {
    enum class Kind : uint8_t { Line, Circle, Text };
    Kind kind = Kind::Line;
    QLineF line;        // Line
    QPointF centre;     // Circle
    int radius = 0;     // Circle
    QPen pen;           // Line and Circle
    // The pen as compared: the overlay's pens follow from colour, width and style, and a
    // clipped dashed line's offset.
    QRgb penColor = 0;
    qreal penWidth = 0;
    Qt::PenStyle penStyle = Qt::NoPen;
    qreal dashOffset = 0;
    QPoint baseline;    // Text: start of the baseline
    LaidText text;      // Text
    QColor color;       // Text
    QRect bounds;       // every pixel the command can touch
    size_t hash = 0;

    bool sameAs(const OverlayCommand& other) const;
    // Drawn inside a clip rectangle, the command gives the pixels it gives without one.
    // Qt rasterises a wide solid line through its clip, a pixel apart at times.
    bool clipStable() const { return kind != Kind::Line || penWidth <= 1; }
};

struct OverlayRecording {
    QFont font;  // of texts that are not drawn from glyphs
    std::vector<OverlayCommand> commands;

    void addLine(const QLineF& line, const QPen& pen);
    void addCircle(QPointF centre, int radius, const QPen& pen);
    // `box` is the text's box as laid out, its top-left corner where the text goes.
    void addText(const QRect& box, int ascent, const LaidText& text, const QColor& color);
};

// Draws the recording as the drawing pass would have drawn it. With `within`, only the
// commands that reach it are drawn, clipped to it.
void ReplayOverlay(QPainter& painter, const OverlayRecording& recording, const QRect* within = nullptr);

// The parts of a layer that drew `before` which differ once `after` is drawn instead;
// nullopt when the whole layer must be drawn again (the order of the unchanged commands
// changed, or most of it changed anyway).
std::optional<QRegion> ChangedRegion(const OverlayRecording& before, const OverlayRecording& after, const QRect& layer);

}  // namespace vmd
