#pragma once
// Zoom of the picture view: fit, 1:1, zoom at a point, zoom to a rectangle, the previous
// view, and the mouse wheel with its repaint deferred until the wheel rests.
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "editing/pan_window.h"
#include "editing/view_zoom.h"
#include "geometry/records.h"
#include "view/image_view.h"

class QWheelEvent;

namespace vmd {

struct ViewState {
    int32_t StartX = 0, StartY = 0;
    double DispScale = 1;
};

inline constexpr double kMaxDispScale = 30;
inline constexpr double kMinDispScale = 0.02;
inline constexpr double kMinFitScale = 0.1;
inline constexpr double kWheelZoomUp = 1.2;
inline constexpr double kWheelZoomDown = 0.8333333333333334;
inline constexpr int kZoomTimerInterval = 100;  // ms

enum ZoomFlags { kZoomRelayout = 1, kZoomRepaint = 2 };
enum ZoomCursor { kCursorDefault = 0, kCursorZoomIn = 1, kCursorZoomOut = 2 };

class ZoomController : public QObject, public ViewZoom {
    Q_OBJECT
public:
    explicit ZoomController(ImageView& view, QObject* parent = nullptr);

    // ZoomAll, zoomActualSize and ZoomWindow keep the view they replace as PrevView; ZoomAll,
    // ZoomPre and ZoomWindow do nothing while no picture is open.
    void ZoomAll() override;  // the whole picture, scale at least 0.1, start (1, 1)
    // The view is as ZoomAll leaves it for the view's present size.
    bool fitted() const;
    void zoomActualSize();  // scale 1, start kept
    void ZoomPre() override;  // back to PrevView, which stays: a second call shows the same view
    // The rectangle with image corners a and b fills the view (scale at most 30). A rectangle
    // without width or height is ignored; a corner beyond 32 bits is a range error.
    void ZoomWindow(TDPoint a, TDPoint b) override;
    // Scale times factor (at most 30, at least 0.02) with image point p kept at its screen
    // position; factor <= 0 means 1.2 (up) or 1/1.2 (down). flags: kZoomRelayout, kZoomRepaint.
    void zoomInAt(TDPoint p, int flags, double factor) override;
    void zoomOutAt(TDPoint p, int flags, double factor) override;
    // A wheel event of the window or of the view (the point is taken from its global
    // position). Turning the wheel towards the user zooms in, away from the user zooms out,
    // one step per notch; the view is laid out once the wheel has rested for 100 ms.
    void wheel(QWheelEvent* e);
    void wheelTurnedDown(QPoint globalPos);  // towards the user: zoom in
    void wheelTurnedUp(QPoint globalPos);    // away from the user: zoom out

    int relayoutCount() const { return relayoutCount_; }  // layouts asked of the view so far
    const ViewState& PrevView() const { return prevView_; }
    QTimer& ZoomTimer() { return zoomTimer_; }

signals:
    void cursorChanged(int which);  // ZoomCursor

private:
    void ZoomTimerTimer();
    double fitScale() const;  // of a picture shown
    void relayout();
    void saveView();
    void zoomAt(TDPoint p, int flags, double scale);
    ViewMapping layoutMapping() const;
    TDPoint imagePointAt(QPoint globalPos) const;

    ImageView& view_;
    ViewState prevView_;
    QTimer zoomTimer_;
    int relayoutCount_ = 0;
    int wheelRest_ = 0;  // angle delta not yet turned into a step
};

}  // namespace vmd
