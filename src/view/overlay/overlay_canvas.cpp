#include "view/overlay/overlay_canvas.h"

#include <cmath>

#include "view/print_info.h"

namespace vmd {

namespace {

// Screen coordinates this far out are not rounded to integers: ViewFromImage would overflow.
constexpr double kIntegerLimit = 1e9;
// Lines are clipped this far beyond the visible area so that wide pens and end caps
// at the border still look as if the line went on.
constexpr double kLineMargin = 16;


// Liang-Barsky: clips a-b to r; false when nothing of it is inside. t0 and t1 are the
// kept fractions of the segment.
bool ClipSegment(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    t0 = 0;
    t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    return true;
}

QPointF RoundToPixel(QPointF p) { return QPointF(std::round(p.x()), std::round(p.y())); }

double PatternLength(const QPen& pen) {
    double sum = 0;
    for (qreal v : pen.dashPattern()) sum += v;
    return sum;
}

}  // namespace

QFont OverlayCanvas::DrawingFont(int textSize) {
    PrintInfo info;
    ClearPrintInfo(info);
    info.FontSize = textSize;
    return ToQFont(info);
}

OverlayCanvas::OverlayCanvas(QPainter& painter, const ViewMapping& view, LabelTypesetter& typesetter,
                             OverlayRecording& out)
    : out_(out), view_(view), typesetter_(typesetter) {
    QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    visible_ = painter.combinedTransform().inverted().mapRect(device);
    if (painter.hasClipping()) visible_ = visible_.intersected(painter.clipBoundingRect());
    lineClip_ = visible_.adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
}

QPointF OverlayCanvas::Screen(TDPoint p) const {
    const double sx = (p.x - view_.StartX) * view_.DispScale;
    const double sy = (p.y - view_.StartY) * view_.DispScale;
    if (std::fabs(sx) < kIntegerLimit && std::fabs(sy) < kIntegerLimit) {
        const TPoint s = ViewFromImage(view_, p);
        return QPointF(s.x, s.y);
    }
    return QPointF(sx + view_.PaintOrigin.x, sy + view_.PaintOrigin.y);
}

void OverlayCanvas::UsePen(const QColor& color, int width, int style) {
    PrintInfo info;
    ClearPrintInfo(info);
    info.PenColor = color;
    info.PenWidth = width;
    info.PenStyle = style;
    pen_ = ToQPen(info);
}

void OverlayCanvas::ScreenLine(QPointF a, QPointF b) {
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
    if (lineClip_.contains(a) && lineClip_.contains(b)) {
        out_.addLine(QLineF(a, b), pen_);
        return;
    }
    double t0 = 0, t1 = 1;
    if (!ClipSegment(a, b, lineClip_, t0, t1)) return;
    const QPointF d = b - a;
    // Clipped ends go back onto the pixel grid, where every mapped point lies, so that
    // a clipped line is rasterised on the same pixels as the whole line would be.
    const QPointF from = t0 > 0 ? RoundToPixel(a + d * t0) : a;
    const QPointF to = t1 < 1 ? RoundToPixel(a + d * t1) : b;
    if (t0 > 0 && pen_.style() != Qt::SolidLine) {
        // Keep the dash pattern where it would have been on the whole line, so that it
        // does not crawl along the line while the view is panned.
        const double cut = std::hypot(d.x(), d.y()) * t0 / pen_.widthF();
        QPen shifted = pen_;
        shifted.setDashOffset(std::fmod(cut, PatternLength(pen_)));
        out_.addLine(QLineF(from, to), shifted);
        return;
    }
    out_.addLine(QLineF(from, to), pen_);
}

void OverlayCanvas::Circle(QPointF center, int radius) {
    if (!Near(center, radius + pen_.widthF())) return;
    out_.addCircle(center, radius, pen_);
}

bool OverlayCanvas::Near(QPointF p, double margin) const {
    return p.x() >= visible_.left() - margin && p.x() <= visible_.right() + margin &&
           p.y() >= visible_.top() - margin && p.y() <= visible_.bottom() + margin;
}

void OverlayCanvas::Text(const QRect& box, const LaidText& text, const QColor& color) {
    if (text.text.isEmpty() || !Shows(box)) return;
    out_.addText(box, typesetter_.ascent(), text, color);
}

void DrawLabel(QPainter& painter, const QFont& font, const QColor& color, QPoint topLeft, const QString& text) {
    painter.setFont(font);
    LabelTypesetter typesetter(font, painter.device());
    typesetter.Draw(painter, typesetter.Lay(text), topLeft, color);
}

}  // namespace vmd
