#pragma once
// The drawing primitives of the overlays, in screen pixels over a QPainter. Image
// points go through the view mapping; long lines are clipped to what can be seen,
// because vanishing points may lie 1e8 pixels away (beyond integer screen
// coordinates, and a dotted line that long would take seconds to dash). Texts are
// placed by the top-left corner of their box.
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include "geometry/calibration.h"
#include "view/overlay/label_typesetter.h"
#include "view/overlay/overlay_recording.h"

namespace vmd {

class OverlayCanvas {
public:
    // Records what it draws into `out`; the painter gives the device, its transform and
    // clip. The typesetter's font is DrawingFont of the text size.
    OverlayCanvas(QPainter& painter, const ViewMapping& view, LabelTypesetter& typesetter, OverlayRecording& out);
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    // Screen position of an image point, rounded exactly as ViewFromImage. A point too far
    // away for integer screen coordinates keeps its unrounded position.
    QPointF Screen(TDPoint p) const;

    // Pen of the figures that follow: colour, width in pixels, style 1 solid, 2 dash,
    // 3 dot, 4 dash-dot. Built from a freshly cleared PrintInfo.
    void UsePen(const QColor& color, int width, int style);

    void Line(TDPoint a, TDPoint b) { ScreenLine(Screen(a), Screen(b)); }
    void ScreenLine(QPointF a, QPointF b);
    // Circle outline in the box ±radius around a screen point.
    void Circle(QPointF center, int radius);
    void Handle(TDPoint p) { Circle(Screen(p), 20); }
    void EndMark(TDPoint p) { Circle(Screen(p), 2); }

    // True when any pixel of the box can reach the device.
    bool Shows(const QRect& box) const { return visible_.intersects(QRectF(box)); }
    // True when p lies within `margin` pixels of the visible area.
    bool Near(QPointF p, double margin) const;
    void Text(const QRect& box, const LaidText& text, const QColor& color);

    // The font the canvas draws texts in at this size.
    static QFont DrawingFont(int textSize);

private:
    OverlayRecording& out_;
    ViewMapping view_;
    LabelTypesetter& typesetter_;
    QRectF visible_;   // logical coordinates that reach the device
    QRectF lineClip_;  // visible_ grown beyond the widest pen
    QPen pen_;
};

// Draws a label text with the top-left corner of its box at `topLeft`, as the overlay
// drawing does.
void DrawLabel(QPainter& painter, const QFont& font, const QColor& color, QPoint topLeft, const QString& text);

}  // namespace vmd
