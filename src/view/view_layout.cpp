#include "view/view_layout.h"

#include <algorithm>
#include <cmath>

namespace vmd {
namespace {

// Keeps absurd start values from overflowing the integer paint origin.
constexpr long double kOriginLimit = 1e9L;

struct Axis {
    int32_t origin;
    double pictureAt;
    int first, last;  // covered view pixels [first, last)
};

// Integer view and image coordinates name pixel centres (ViewFromImage of an image pixel is the view
// pixel that shows it); `pictureAt` is in edge coordinates, where pixel i spans [i, i + 1).
Axis LayOutAxis(int view, int picture, int32_t start, double scale) {
    const long double extent = (long double)picture * scale;
    const long double startCentre = ((long double)start + 0.5L) * scale;  // start pixel's centre from the edge
    long double origin = 0;
    if (extent <= view + 1e-6L) origin = std::round((view - extent) / 2 - 0.5L + startCentre);
    origin = std::clamp(origin, -kOriginLimit, kOriginLimit);
    const long double at = origin + 0.5L - startCentre;
    // A view pixel shows the picture when its centre falls inside it.
    const long double first = std::clamp(std::ceil(at - 0.5L), 0.0L, (long double)view);
    const long double last = std::clamp(std::ceil(at + extent - 0.5L), first, (long double)view);
    return {int32_t(origin), double(at), int(first), int(last)};
}

}  // namespace

ViewLayout LayOutView(QSize view, QSize picture, int32_t startX, int32_t startY, double scale) {
    ViewLayout layout;
    if (picture.isEmpty() || !(scale > 0)) return layout;
    const Axis x = LayOutAxis(std::max(view.width(), 0), picture.width(), startX, scale);
    const Axis y = LayOutAxis(std::max(view.height(), 0), picture.height(), startY, scale);
    layout.PaintOrigin = {x.origin, y.origin};
    layout.pictureAt = {x.pictureAt, y.pictureAt};
    layout.target = QRect(QPoint(x.first, y.first), QPoint(x.last - 1, y.last - 1));
    return layout;
}

}  // namespace vmd
