/*
 * Keeps the rubber band as state and paints it on request. Starting, moving or ending a band
 * changes the modes in the document and the last point, then tells the host through BandChanged;
 * Paint later converts the stored image points to view positions and hands them to DrawXor.
 * TraceMode is the kind of band in progress, DrawnMode the kind now shown, 0 while the figure is
 * away. Points are snapped before they are stored, so Paint needs no snapping. The zoom gesture
 * has its own state and is painted after the band.
 */
#include "editing/rubber_band.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editing/pointer_host.h"
#include "geometry/error_trail.h"
#include "geometry/measure.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"
#include "view/print_info.h"

namespace vmd {

namespace {

TDPoint ToD(QPointF p) { return {p.x(), p.y()}; }
QPointF ToQ(TDPoint p) { return {p.x, p.y}; }

// (-1, -1) stands for "no point", but one negative coordinate is enough to count as none.
bool Valid(TDPoint p) { return p.x >= 0 && p.y >= 0; }

// Clips segment a-b to the box (Liang-Barsky). Far vanishing points and the long line of
// kind 5 lie millions of pixels outside the view; the painter only gets the visible part.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    // t0 and t1 bound the visible part as fractions of a-b. For a box starting at x = -8, a
    // segment from x = -108 to 92 has p = -200 and q = -100 at the left edge, so t0 becomes 0.5
    // and the line starts at -8.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge there is no crossing to compute, and dividing would be by zero:
        // the segment is either wholly outside the edge or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    // Both new ends are measured from the unclipped start; using the already moved a would shift
    // b.
    const QPointF start = a;
    a = start + QPointF(dx * t0, dy * t0);
    b = start + QPointF(dx * t1, dy * t1);
    return true;
}

void Segment(QPainter& painter, QPointF a, QPointF b) {
    const QPaintDevice* device = painter.device();
    const QRectF box = device ? QRectF(-8, -8, device->width() + 16, device->height() + 16) : QRectF(-1e6, -1e6, 2e6, 2e6);
    // Must come before clipping, whose comparisons would let a NaN pass. The 8 pixel margin of the
    // box keeps the cut ends out of sight.
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
    if (ClipSegment(a, b, box)) painter.drawLine(a, b);
}

// The sides are clipped one by one, so a rectangle partly outside the view keeps its visible
// sides.
void Rectangle(QPainter& painter, QPointF a, QPointF b) {
    const QPointF c1(a.x(), b.y()), c3(b.x(), a.y());
    Segment(painter, a, c1);
    Segment(painter, c1, b);
    Segment(painter, b, c3);
    Segment(painter, c3, a);
}

QPointF Rounded(QPointF p) { return {std::round(p.x()), std::round(p.y())}; }

}  // namespace

// With start 10, scale 2 and paint origin 5, image coordinate 30 gives (30 - 10) * 2 + 5 = 45.
QPointF ViewPointF(const ViewMapping& view, TDPoint p) {
    return {static_cast<double>((static_cast<long double>(p.x) - view.StartX) * view.DispScale + view.PaintOrigin.x),
            static_cast<double>((static_cast<long double>(p.y) - view.StartY) * view.DispScale + view.PaintOrigin.y)};
}

void DrawXor(QPainter& painter, int tmode, QPointF point, QPointF anchor1, QPointF anchor2, const QColor& colour,
             QPointF s1, QPointF s2) {
    ErrorFrame frame("DrawXor  [TMode = %d]", tmode);
    QPen pen(colour);
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    // Paired with the restore at the end, so the caller's pen and brush survive. Cases must leave
    // the switch with break, not return.
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (tmode) {
    case 1:
    case 2:
    case 3:
        Segment(painter, point, anchor1);
        break;
    case 4:
        Segment(painter, point, anchor1);
        Segment(painter, point, anchor2);
        break;
    case 5: {
        const double a = Angle(ToD(point), ToD(anchor1));
        // Runs 5000 view pixels past both points, whatever the zoom.
        Segment(painter, Rounded(ToQ(Polar(ToD(point), a, -5000))), Rounded(ToQ(Polar(ToD(anchor1), a, 5000))));
        break;
    }
    case 6:
        Rectangle(painter, point, anchor1);
        break;
    case 7:
    case 8: {
        // point and anchor1 are opposite corners. The other two are where the line from one
        // vanishing point through point meets the line from the other through anchor1, and the
        // reverse. If Inters returns 0 for either, no figure is drawn.
        TDPoint c1, c3;
        if (Inters(ToD(s1), ToD(point), ToD(s2), ToD(anchor1), c1) == 0) break;
        if (Inters(ToD(s1), ToD(anchor1), ToD(s2), ToD(point), c3) == 0) break;
        const QPointF c[4] = {Rounded(point), Rounded(ToQ(c1)), Rounded(anchor1), Rounded(ToQ(c3))};
        for (int i = 0; i < 4; ++i) Segment(painter, c[i], c[(i + 1) % 4]);
        break;
    }
    default:
        break;
    }
    painter.restore();
}

// Mode and anchors must be stored before DrawTrace, which already snaps the first point with them.
// Anchor 3 is not set here: a caller that needs it for kinds 4 or 8 sets it beforehand.
void RubberBand::StartTrace(uint8_t mode, TDPoint p, TDPoint anchor1, TDPoint anchor2, int32_t colour) {
    ErrorFrame frame("StartTrace");
    doc_.TraceMode = mode;
    colour_ = colour;
    anchor1_ = anchor1;
    anchor2_ = anchor2;
    lastTracePoint_ = {-1, -1};
    DrawTrace(p);
}

void RubberBand::EndTrace() {
    ErrorFrame frame("EndTrace");
    doc_.TraceMode = 0;
    DrawTrace({-1, -1});
}

// Clears the same state as EndTrace but leaves the displayed pointer position alone.
void RubberBand::Forget() {
    doc_.TraceMode = 0;
    doc_.DrawnMode = 0;
    lastTracePoint_ = {-1, -1};
    host_.BandChanged();
}

// Goes by TraceMode, not DrawnMode, so points still snap while the figure is taken away. Without a
// matching kind or SHIFT, p comes back unchanged.
TDPoint RubberBand::Snap(TDPoint p) const {
    TDPoint r = p;
    switch (doc_.TraceMode) {
    case 1:
        GetOrthYPoint(doc_.Plane, anchor1_, p, r);
        break;
    case 2:
        GetOrthXPoint(doc_.Plane, anchor1_, p, r);
        break;
    case 3:
        if (shiftHeld_) GetOrthPoint(doc_.measure(), anchor1_, p, r);
        break;
    case 4:
    case 8:
        if (shiftHeld_) GetOrthPoint(doc_.measure(), anchor3_, p, r);
        break;
    default:
        break;
    }
    return r;
}

void RubberBand::DrawTrace(TDPoint p) {
    ErrorFrame frame("DrawTrace");
    // Shows the pointer's own position, before any snapping.
    host_.ShowPointerPosition("X = " + FormatFixed(p.x, 2) + ",  Y =" + FormatFixed(p.y, 2) + "  (pixel)");
    // The layer shows what the state says, so taking the old figure away is forgetting it.
    doc_.DrawnMode = 0;
    // An invalid point leaves DrawnMode at 0 but TraceMode as it was, so the next valid move
    // brings the band back.
    if (Valid(p)) {
        p = Snap(p);
        doc_.DrawnMode = doc_.TraceMode;
    }
    lastTracePoint_ = p;
    host_.BandChanged();
}

bool RubberBand::FigureShown() const {
    // Both tests are needed: setLastTracePoint changes the point without touching DrawnMode.
    return doc_.DrawnMode >= 1 && doc_.DrawnMode <= 8 && Valid(lastTracePoint_);
}

void RubberBand::ShowGesture(uint8_t gesture, TDPoint pressPoint, TDPoint point) {
    gesture_ = gesture;
    gesturePress_ = pressPoint;
    gesturePoint_ = point;
    host_.BandChanged();
}

void RubberBand::HideGesture() {
    // Spares the host a BandChanged when no gesture is shown.
    if (gesture_ == 0) return;
    gesture_ = 0;
    host_.BandChanged();
}

void RubberBand::Paint(QPainter& painter, const ViewMapping& view) const {
    if (FigureShown()) {
        const TBaseData& base = doc_.base();
        DrawXor(painter, doc_.DrawnMode, ViewPointF(view, lastTracePoint_), ViewPointF(view, anchor1_),
                ViewPointF(view, anchor2_), ColorFromWin(colour_), ViewPointF(view, base.VanishPoint1),
                ViewPointF(view, base.VanishPoint2));
    }
    if (gesture_ == 0) return;
    const QColor red = ColorFromWin(255);
    const QPointF press = Rounded(ViewPointF(view, gesturePress_));
    switch (gesture_) {
    case 1:
        DrawXor(painter, 6, press, Rounded(ViewPointF(view, gesturePoint_)), {}, red);
        break;
    case 2:
        // The offset is added in view pixels after the conversion, so the figure keeps its size at
        // any zoom: 30 along the diagonal gives sides of about 21 pixels, the 50 of gesture 3
        // about 35.
        DrawXor(painter, 6, press, Rounded(ToQ(Polar(ToD(press), 225, 30))), {}, red);
        break;
    case 3: {
        const QPointF corner = Rounded(ToQ(Polar(ToD(press), 315, 50)));
        DrawXor(painter, 6, press, corner, {}, red);
        DrawXor(painter, 3, press, corner, {}, red);
        break;
    }
    default:
        break;
    }
}

}  // namespace vmd
