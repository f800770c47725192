#pragma once
// The zooms that pointer input starts: the two-button gesture and the zoom modes. The
// zoom controller of the picture view carries them out.
#include "geometry/records.h"

namespace vmd {

class ViewZoom {
public:
    virtual ~ViewZoom() = default;
    // The rectangle with image corners a and b fills the view.
    virtual void ZoomWindow(TDPoint a, TDPoint b) = 0;
    // Back to the view before the last zoom.
    virtual void ZoomPre() = 0;
    // The whole picture.
    virtual void ZoomAll() = 0;
    // Scale times factor with image point p kept in place (flags: layout, repaint).
    virtual void zoomInAt(TDPoint p, int flags, double factor) = 0;
    virtual void zoomOutAt(TDPoint p, int flags, double factor) = 0;
};

}  // namespace vmd
