#include "output/area_resample.h"

#include <algorithm>
#include <cstdint>

#include "geometry/errors.h"

namespace vmd {

namespace {

// The overlap of source pixel i with target pixel t along one axis, on the common grid
// where source pixel i spans [i * targetSize, (i + 1) * targetSize) and target pixel t
// spans [t * sourceSize, (t + 1) * sourceSize). The overlaps of one target pixel add
// up to sourceSize.
struct Overlap {
    int source;
    int target;
    uint32_t weight;
};

std::vector<Overlap> Overlaps(int sourceSize, int targetSize) {
    std::vector<Overlap> list;
    list.reserve(static_cast<size_t>(sourceSize) + static_cast<size_t>(targetSize));
    int i = 0;
    int t = 0;
    const int64_t s = sourceSize;
    const int64_t n = targetSize;
    while (i < sourceSize && t < targetSize) {
        const int64_t lo = std::max<int64_t>(i * n, t * s);
        const int64_t hi = std::min<int64_t>((i + 1) * n, (t + 1) * s);
        if (hi > lo) list.push_back({i, t, static_cast<uint32_t>(hi - lo)});
        // Advance whichever pixel ends first; both when they end together.
        const int64_t endSource = (i + 1) * n;
        const int64_t endTarget = (t + 1) * s;
        if (endSource <= endTarget) ++i;
        if (endTarget <= endSource) ++t;
    }
    return list;
}

}  // namespace

RgbImage ResampleArea(const RgbView& source, int width, int height) {
    if (source.width < 1 || source.height < 1 || width < 1 || height < 1 || source.data == nullptr ||
        source.stride < static_cast<size_t>(source.width) * 3)
        throw RangeError("画像の大きさが正しくありません");
    // Sums reach 255 * sourceWidth * sourceHeight; 64 bits hold that for any picture
    // whose pixels fit in memory.
    const std::vector<Overlap> across = Overlaps(source.width, width);
    const std::vector<Overlap> down = Overlaps(source.height, height);
    const size_t rowValues = static_cast<size_t>(width) * 3;
    std::vector<uint64_t> rowSum(rowValues);
    std::vector<uint64_t> accumulated(rowValues, 0);
    const uint64_t divisor = static_cast<uint64_t>(source.width) * static_cast<uint64_t>(source.height);

    RgbImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(rowValues * static_cast<size_t>(height));

    int lastSourceRow = -1;
    for (size_t k = 0; k < down.size(); ++k) {
        const Overlap& v = down[k];
        if (v.source != lastSourceRow) {
            std::fill(rowSum.begin(), rowSum.end(), 0);
            const uint8_t* row = source.data + static_cast<size_t>(v.source) * source.stride;
            for (const Overlap& h : across) {
                const uint8_t* px = row + static_cast<size_t>(h.source) * 3;
                uint64_t* sum = &rowSum[static_cast<size_t>(h.target) * 3];
                sum[0] += uint64_t{h.weight} * px[0];
                sum[1] += uint64_t{h.weight} * px[1];
                sum[2] += uint64_t{h.weight} * px[2];
            }
            lastSourceRow = v.source;
        }
        for (size_t c = 0; c < rowValues; ++c) accumulated[c] += uint64_t{v.weight} * rowSum[c];
        const bool targetRowDone = k + 1 == down.size() || down[k + 1].target != v.target;
        if (targetRowDone) {
            uint8_t* dst = &out.pixels[static_cast<size_t>(v.target) * rowValues];
            for (size_t c = 0; c < rowValues; ++c) {
                dst[c] = static_cast<uint8_t>((accumulated[c] + divisor / 2) / divisor);
                accumulated[c] = 0;
            }
        }
    }
    return out;
}

}  // namespace vmd
