#include "imaging/view_layout.h"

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

Axis LayOutAxis(int view, int picture, int32_t start, double scale) {
    const long double extent = (long double)picture * scale;
    const long double zero = extent <= view + 1e-6L ? (view - extent) / 2 : -(long double)start * scale;
    const long double origin = std::clamp(std::round(zero + (long double)start * scale), -kOriginLimit, kOriginLimit);
    const long double at = origin - (long double)start * scale;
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
