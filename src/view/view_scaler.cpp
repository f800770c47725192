#include "view/view_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vmd {
namespace {

constexpr int kWeightBits = 14;  // weights of one output pixel sum to 1 << kWeightBits
constexpr int kRowShift = 6;     // horizontal sums kept in 16 bits: 255 << 14 >> 6 = 65280
constexpr double kParallelPixels = 4e6;  // image pixels worth a second thread

// The image pixels [first, first + weights.size()) that make up one output pixel.
struct Span {
    int first = 0;
    int count = 0;
    int weightAt = 0;  // index into the shared weight list
};

struct Spans {
    std::vector<Span> spans;
    std::vector<uint16_t> weights;
    std::vector<uint16_t> wide;  // each weight four times, one for each byte of a pixel
};

// Output pixel i (view coordinate offset + i) covers image interval [(v - at) / s, (v + 1 - at) / s).
Spans MakeSpans(int count, int offset, double at, double scale, int imageSize) {
    Spans out;
    out.spans.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const long double v = (long double)offset + i;
        long double a = std::clamp((v - at) / scale, 0.0L, (long double)imageSize);
        long double b = std::clamp((v + 1 - at) / scale, 0.0L, (long double)imageSize);
        int first = std::min(int(std::floor(a)), imageSize - 1);
        if (b <= a) {  // an edge pixel whose footprint lies outside: take the nearest pixel
            a = first;
            b = first + 1;
        }
        const int last = std::max(first, std::min(int(std::ceil(b)) - 1, imageSize - 1));
        Span& span = out.spans[size_t(i)];
        span.first = first;
        span.count = last - first + 1;
        span.weightAt = int(out.weights.size());
        // Cumulative rounding keeps the integer weights summing exactly to 1 << kWeightBits.
        const long double total = b - a;
        long double covered = 0;
        int given = 0;
        for (int k = first; k <= last; ++k) {
            covered += std::min(b, (long double)k + 1) - std::max(a, (long double)k);
            const int upTo = int(std::lround(covered / total * (1 << kWeightBits)));
            out.weights.push_back(uint16_t(upTo - given));
            given = upTo;
        }
    }
    return out;
}

// One image row averaged horizontally: three 16-bit sums per output pixel.
void ReduceRowPlain(const QRgb* row, const Spans& xs, uint16_t* out) {
    const uint16_t* w = xs.weights.data();
    for (const Span& span : xs.spans) {
        uint32_t r = 0, g = 0, b = 0;
        const QRgb* px = row + span.first;
        const uint16_t* wk = w + span.weightAt;
        for (int k = 0; k < span.count; ++k) {
            const uint32_t p = px[k], weight = wk[k];
            r += ((p >> 16) & 0xff) * weight;
            g += ((p >> 8) & 0xff) * weight;
            b += (p & 0xff) * weight;
        }
        out[0] = uint16_t(r >> kRowShift);
        out[1] = uint16_t(g >> kRowShift);
        out[2] = uint16_t(b >> kRowShift);
        out += 3;
    }
}

#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// The same sums, the four bytes of a pixel multiplied at once: opening a large picture
// waits for this row reduction of every one of its pixels. Weights stay below 1 << 15, so
// a byte times a weight is the 16-bit low and high halves of an exact 32-bit product.
void ReduceRow(const QRgb* row, const Spans& xs, uint16_t* out) {
    const uint16_t* w = xs.wide.data();
    const __m128i zero = _mm_setzero_si128();
    const auto add = [](__m128i acc, __m128i pixels, __m128i weights) {
        const __m128i lo = _mm_mullo_epi16(pixels, weights), hi = _mm_mulhi_epu16(pixels, weights);
        return _mm_add_epi32(_mm_add_epi32(acc, _mm_unpacklo_epi16(lo, hi)), _mm_unpackhi_epi16(lo, hi));
    };
    for (const Span& span : xs.spans) {
        __m128i acc = zero;  // 32-bit sums of blue, green, red and alpha
        const QRgb* px = row + span.first;
        const uint16_t* wk = w + 4 * span.weightAt;
        int k = 0;
        for (; k + 1 < span.count; k += 2) {
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(px + k));
            const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wk + 4 * k));
            acc = add(acc, _mm_unpacklo_epi8(two, zero), weights);
        }
        if (k < span.count) {
            const __m128i one = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(px[k])), zero);
            // The second pixel's lanes are zero: they add nothing.
            acc = add(acc, one, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(wk + 4 * k)));
        }
        alignas(16) uint32_t sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_srli_epi32(acc, kRowShift));
        out[0] = uint16_t(sums[2]);
        out[1] = uint16_t(sums[1]);
        out[2] = uint16_t(sums[0]);
        out += 3;
    }
}

// acc[i] += reduced[i] * weight, eight at a time. A sum stays below 65280 << 14 < 2^32.
void AddWeighted(const uint16_t* reduced, uint32_t weight, uint32_t* acc, size_t n) {
    const __m128i w = _mm_set1_epi16(short(weight));
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reduced + i));
        const __m128i lo = _mm_mullo_epi16(v, w), hi = _mm_mulhi_epu16(v, w);
        auto* a = reinterpret_cast<__m128i*>(acc + i);
        _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), _mm_unpacklo_epi16(lo, hi)));
        _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), _mm_unpackhi_epi16(lo, hi)));
    }
    for (; i < n; ++i) acc[i] += reduced[i] * weight;
}
#else
void ReduceRow(const QRgb* row, const Spans& xs, uint16_t* out) { ReduceRowPlain(row, xs, out); }
void AddWeighted(const uint16_t* reduced, uint32_t weight, uint32_t* acc, size_t n) {
    for (size_t i = 0; i < n; ++i) acc[i] += reduced[i] * weight;
}
#endif

// The output's pixel rows, taken once: QImage::scanLine() detaches, which is no call for two threads.
struct OutputRows {
    uchar* bits;
    qsizetype bytesPerLine;
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); }
};

// Output rows [rowBegin, rowEnd) of the area average; each call has buffers of its own.
void AreaAverageRows(const QImage& source, const Spans& xs, const Spans& ys, int rowBegin, int rowEnd, OutputRows out,
                     bool plain) {
    const size_t n = xs.spans.size() * 3;
    std::vector<uint32_t> acc(n);
    std::vector<uint16_t> work(n), kept(n);
    int keptRow = -1;  // the last image row of an output row is often the first of the next
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Span& span = ys.spans[size_t(y)];
        std::fill(acc.begin(), acc.end(), 0u);
        for (int k = 0; k < span.count; ++k) {
            const int row = span.first + k;
            const uint16_t* reduced = kept.data();
            if (row != keptRow) {
                const QRgb* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(row));
                if (plain) ReduceRowPlain(pixels, xs, work.data());
                else ReduceRow(pixels, xs, work.data());
                reduced = work.data();
                if (k == span.count - 1) {
                    std::swap(work, kept);
                    keptRow = row;
                    reduced = kept.data();
                }
            }
            const uint32_t weight = ys.weights[size_t(span.weightAt + k)];
            if (plain) {
                for (size_t i = 0; i < n; ++i) acc[i] += reduced[i] * weight;
            } else {
                AddWeighted(reduced, weight, acc.data(), n);
            }
        }
        QRgb* line = out.line(y);
        constexpr int shift = 2 * kWeightBits - kRowShift;
        constexpr uint32_t half = 1u << (shift - 1);
        for (size_t x = 0; x < xs.spans.size(); ++x) {
            const uint32_t* c = &acc[x * 3];
            line[x] = qRgb(int((c[0] + half) >> shift), int((c[1] + half) >> shift), int((c[2] + half) >> shift));
        }
    }
}

void AreaAverage(const QImage& source, QPointF at, double scale, QRect target, QImage& out, bool secondCore,
                 bool plain) {
    Spans xs = MakeSpans(target.width(), target.x(), at.x(), scale, source.width());
    xs.wide.reserve(4 * xs.weights.size());
    for (uint16_t w : xs.weights) xs.wide.insert(xs.wide.end(), 4, w);
    const Spans ys = MakeSpans(target.height(), target.y(), at.y(), scale, source.height());
    // Every covered image pixel is read once: with many of them the lower half of the view
    // is averaged on a second core meanwhile. Both write disjoint rows of `out` only.
    const OutputRows rows{out.bits(), out.bytesPerLine()};
    const double covered = double(target.width()) * target.height() / (scale * scale);
    if (!secondCore || covered < kParallelPixels || target.height() < 2) {
        AreaAverageRows(source, xs, ys, 0, target.height(), rows, plain);
        return;
    }
    const int middle = target.height() / 2;
    std::thread lower([&] { AreaAverageRows(source, xs, ys, middle, target.height(), rows, plain); });
    AreaAverageRows(source, xs, ys, 0, middle, rows, plain);
    lower.join();
}

std::vector<int> NearestIndex(int count, int offset, double at, double scale, int imageSize) {
    std::vector<int> index(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const long double centre = ((long double)offset + i + 0.5L - at) / scale;
        index[size_t(i)] = std::clamp(int(std::floor(centre)), 0, imageSize - 1);
    }
    return index;
}

void Nearest(const QImage& source, QPointF at, double scale, QRect target, QImage& out) {
    const std::vector<int> xs = NearestIndex(target.width(), target.x(), at.x(), scale, source.width());
    const std::vector<int> ys = NearestIndex(target.height(), target.y(), at.y(), scale, source.height());
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (y > 0 && ys[size_t(y)] == ys[size_t(y) - 1]) {  // same image row as the line above
            std::memcpy(line, out.constScanLine(y - 1), size_t(target.width()) * sizeof(QRgb));
            continue;
        }
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(ys[size_t(y)]));
        for (int x = 0; x < target.width(); ++x) line[x] = row[xs[size_t(x)]];
    }
}

void RenderPicturePartWith(const QImage& source, QPointF pictureAt, double scale, QRect target, QImage& out,
                           bool secondCore, bool plain) {
    if (source.isNull() || target.isEmpty() || !(scale > 0)) {
        out = QImage();
        return;
    }
    Q_ASSERT(source.format() == QImage::Format_RGB32);
    // Fresh pages cost page faults; a layout of the same size reuses the last buffer.
    if (out.size() != target.size() || out.format() != QImage::Format_RGB32)
        out = QImage(target.size(), QImage::Format_RGB32);
    if (out.isNull()) return;
    if (scale < 1)
        AreaAverage(source, pictureAt, scale, target, out, secondCore, plain);
    else
        Nearest(source, pictureAt, scale, target, out);
}

}  // namespace

void RenderPicturePart(const QImage& source, QPointF pictureAt, double scale, QRect target, QImage& out,
                       bool secondCore) {
    RenderPicturePartWith(source, pictureAt, scale, target, out, secondCore, false);
}

QImage RenderPicturePartPlain(const QImage& source, QPointF pictureAt, double scale, QRect target) {
    QImage out;
    RenderPicturePartWith(source, pictureAt, scale, target, out, false, true);
    return out;
}

QImage RenderPicturePart(const QImage& source, QPointF pictureAt, double scale, QRect target) {
    QImage out;
    RenderPicturePart(source, pictureAt, scale, target, out);
    return out;
}

}  // namespace vmd
