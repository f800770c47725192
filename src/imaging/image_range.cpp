/*
 * Turns two corners into a clipped rectangle and copies it out, so both functions agree on the
 * pixels a range covers.
 */
#include "imaging/image_range.h"

#include <algorithm>
#include <utility>

#include "geometry/errors.h"

namespace vmd {

QRect ImageRangeRect(const Picture& picture, TPoint a, TPoint b) {
    if (picture.isNull()) return {};
    // 64-bit bounds: corners far outside the picture must not overflow the width.
    const long long left = std::max<long long>(0, std::min(a.x, b.x));
    const long long top = std::max<long long>(0, std::min(a.y, b.y));
    const long long right = std::min<long long>(picture.width(), std::max(a.x, b.x));
    const long long bottom = std::min<long long>(picture.height(), std::max(a.y, b.y));
    // Reached by ranges wholly outside too: x from 45 to 60 on a 40-wide picture gives left 45 and
    // right 40.
    if (right <= left || bottom <= top) return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

Picture CutImageRange(const Picture& picture, TPoint a, TPoint b) {
    const QRect range = ImageRangeRect(picture, a, b);
    if (range.isEmpty()) return {};
    QImage cut = picture.image().copy(range);
    // The range is not empty here, so a null copy means the allocation failed.
    if (cut.isNull()) throw VmdError("画像範囲を切り出すためのメモリを確保できません。");
    return Picture(std::move(cut));
}

}  // namespace vmd
