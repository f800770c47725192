#pragma once
// The rubber band: the figure that follows the mouse from the fixed points of the
// operation in progress, and the figure of the two-button zoom gesture. Both live in a
// layer of their own over the picture and the overlays, so a mouse move repaints only
// that layer and a repaint of the overlays never leaves a stale or a missing figure:
// whatever the state below says is exactly what is on the screen.
#include <QColor>
#include <QPointF>
#include <cstdint>

#include "document/document.h"
#include "geometry/calibration.h"
#include "geometry/records.h"

class QPainter;

namespace vmd {

class PointerHost;

// Figure kinds of the rubber band (TMode): 1-3 a line, 4 two lines, 5 a long line,
// 6 an axis-parallel rectangle, 7 and 8 the perspective quadrilateral.
// Draws one figure in view pixels; s1 and s2 are the view positions of the vanishing
// points (kinds 7 and 8). Positions are doubles so that far vanishing points and long
// lines never overflow an integer; segments are clipped to the painter's device.
void DrawXor(QPainter& painter, int tmode, QPointF point, QPointF anchor1, QPointF anchor2, const QColor& colour,
             QPointF s1 = {}, QPointF s2 = {});

// The view position of an image point as a double (ViewFromImage without its rounding).
QPointF ViewPointF(const ViewMapping& view, TDPoint p);

class RubberBand {
public:
    RubberBand(Document& doc, PointerHost& host) : doc_(doc), host_(host) {}

    // Fixed points and colour of a new band, then drawn at p. anchor2 is used by kind 4 only.
    void StartTrace(uint8_t mode, TDPoint p, TDPoint anchor1, TDPoint anchor2, int32_t colour);
    // No band any more.
    void EndTrace();
    // Moves the band to p (snapped by its kind); (-1, -1) takes the figure away while the
    // operation still waits (a button is held).
    void DrawTrace(TDPoint p);
    // Forgets the band without drawing (the document was reset).
    void Forget();

    // The snap of the point being placed: kind 1 onto the plane's vertical through anchor 1,
    // kind 2 onto its horizontal, always; kind 3 (anchor 1) and kinds 4 and 8 (anchor 3)
    // onto either, whichever the movement follows, while SHIFT is held.
    TDPoint Snap(TDPoint p) const;

    // The state of the SHIFT key, kept up to date by the event handlers.
    void setShiftHeld(bool held) { shiftHeld_ = held; }
    bool shiftHeld() const { return shiftHeld_; }

    // The zoom gesture's figure: 1 the dragged rectangle, 2 a small rectangle to the lower
    // left, 3 a rectangle with its diagonal to the upper right; 0 none.
    void ShowGesture(uint8_t gesture, TDPoint pressPoint, TDPoint point);
    void HideGesture();
    // While a button is held the band is away; the pointer position is still kept.
    void setLastTracePoint(TDPoint p) { lastTracePoint_ = p; }

    // The band painter of the picture view: the figure on the screen, if any.
    void Paint(QPainter& painter, const ViewMapping& view) const;

    // State, as the pointer handling and the tests read it.
    int TraceMode() const { return doc_.TraceMode; }
    int DrawnMode() const { return doc_.DrawnMode; }
    TDPoint LastTracePoint() const { return lastTracePoint_; }
    TDPoint TraceAnchor1() const { return anchor1_; }
    TDPoint TraceAnchor2() const { return anchor2_; }
    TDPoint TraceAnchor3() const { return anchor3_; }
    void setTraceAnchor3(TDPoint p) { anchor3_ = p; }
    int32_t TraceColor() const { return colour_; }
    // True while a band figure is on the screen.
    bool FigureShown() const;
    uint8_t GestureShown() const { return gesture_; }

private:
    Document& doc_;
    PointerHost& host_;
    TDPoint lastTracePoint_{-1, -1};
    TDPoint anchor1_;
    TDPoint anchor2_;
    TDPoint anchor3_;
    int32_t colour_ = 0;
    bool shiftHeld_ = false;
    uint8_t gesture_ = 0;
    TDPoint gesturePress_;
    TDPoint gesturePoint_;
};

}  // namespace vmd
