#pragma once
// The loupe: while a point is placed, a round magnifier in the corner of the picture view
// away from the pointer shows the picture around the pointer, pixel by pixel from the
// picture itself (not from the scaled view), with a crosshair and the figures drawn over
// the picture. The window tells it where the pointer is and whether a point is awaited;
// it is painted over the view's band layer, so it costs nothing while it is not shown.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

#include "geometry/calibration.h"

class QPainter;

namespace vmd {

class Loupe {
public:
    static constexpr int kDiameter = 161;  // odd: one pixel is the exact centre
    static constexpr int kRadius = kDiameter / 2;
    static constexpr int kMargin = 8;      // from the view's edges

    // Screen pixels per picture pixel in the loupe: four times the view's scale, at
    // least two.
    static double Magnification(double dispScale);
    // The loupe's box in the view: the corner diagonally away from the pointer.
    static QRect Placement(QSize view, QPoint pointer);
    // Draws image points into a loupe at `box` whose centre pixel shows image point p.
    static ViewMapping Mapping(TDPoint p, double magnification, QRect box);
    // The loupe's picture, kDiameter square: pixel (u, v) shows the picture pixel under
    // image point p + ((u, v) - kRadius) / magnification; outside the picture it is grey.
    // `picture` must be Format_RGB32.
    static QImage Render(const QImage& picture, TDPoint p, double magnification);

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // A point is awaited at the pointer's view position.
    void showAt(QPoint pointer) {
        active_ = true;
        pointer_ = pointer;
    }
    void hide() { active_ = false; }
    bool shown() const { return enabled_ && active_; }
    QPoint pointer() const { return pointer_; }

    // What is drawn over the picture in the loupe (overlay lines, the band), given the
    // loupe's mapping; the painter is clipped to the loupe's box.
    using Figures = std::function<void(QPainter&, const ViewMapping&)>;
    // Paints the loupe while it is shown; `view` is the mapping of the picture on screen.
    void paint(QPainter& painter, const QImage& picture, const ViewMapping& view, QSize viewSize,
               const Figures& figures) const;

private:
    bool enabled_ = true;
    bool active_ = false;
    QPoint pointer_;
};

}  // namespace vmd
