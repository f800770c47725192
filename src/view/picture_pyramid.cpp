/*
 * Makes ever smaller copies of a picture on a worker thread, so that a zoomed-out view can draw
 * from one near its own size. build stops the last worker, drops its levels and starts a new one,
 * which appends each finished level under mutex_; levelFor picks from those that are ready.
 * cancel_ asks the worker to end, and is lowered only after the join, so that the next worker
 * starts with it unset.
 */
#include "view/picture_pyramid.h"

#include <algorithm>

namespace vmd {

QImage HalvePicture(const QImage& image, const std::atomic<bool>* cancel) {
    if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
    const int w = image.width(), h = image.height();
    QImage half((w + 1) / 2, (h + 1) / 2, QImage::Format_RGB32);
    if (half.isNull()) return {};
    for (int y = 0; y < half.height(); ++y) {
        if (cancel && *cancel) return {};
        const auto* top = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y));
        const auto* bottom = 2 * y + 1 < h ? reinterpret_cast<const QRgb*>(image.constScanLine(2 * y + 1)) : nullptr;
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            // At an odd width the last column has no right neighbour: for w = 5 and x = 2 both x0
            // and x1 are 4, and the pixel is added once.
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1);
            uint32_t r = 0, g = 0, b = 0, n = 0;
            const auto add = [&](QRgb p) {
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
                ++n;
            };
            add(top[x0]);
            if (x1 != x0) add(top[x1]);
            if (bottom) {
                add(bottom[x0]);
                if (x1 != x0) add(bottom[x1]);
            }
            // Adding n / 2 rounds to nearest: 10, 10, 11 and 11 give (42 + 2) / 4 = 11. Cutting
            // off would darken the picture a little at each level.
            out[x] = qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
        }
    }
    return half;
}

PicturePyramid::~PicturePyramid() { stopWorker(); }

void PicturePyramid::stopWorker() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
}

void PicturePyramid::clear() {
    // Joined before the lock is taken: the worker needs mutex_ to append a level, so joining with
    // it held could wait for ever.
    stopWorker();
    std::lock_guard lock(mutex_);
    levels_.clear();
}

void PicturePyramid::build(const QImage& image, int smallestSide) {
    clear();
    if (image.isNull() || image.format() != QImage::Format_RGB32) return;
    // The worker holds its own reference: the pixels stay alive whatever the view does.
    worker_ = std::thread([this, image, smallestSide] {
        QImage level = image;
        // The test is on the next level's size: 1000 by 600 with smallestSide 200 gives 500 by 300
        // and stops there, as 150 is too small.
        while (!cancel_ && (level.width() + 1) / 2 >= smallestSide && (level.height() + 1) / 2 >= smallestSide) {
            // Another picture, or none: the worker ends within a row.
            level = HalvePicture(level, &cancel_);
            if (level.isNull()) return;  // cancelled or out of memory: the view draws from the picture itself
            std::lock_guard lock(mutex_);
            levels_.push_back(level);
        }
    });
}

void PicturePyramid::wait() {
    if (worker_.joinable()) worker_.join();
}

PicturePyramid::Level PicturePyramid::levelFor(double scale) const {
    std::lock_guard lock(mutex_);
    Level best;
    int factor = 2;
    for (const QImage& level : levels_) {
        // A level fits while it is no smaller than the drawn size: at scale 0.2 factors 2 and 4
        // pass (0.4 and 0.8) and 8 fails (1.6), so 4 is chosen if ready. Above 0.5 none fits and
        // the default Level is returned.
        if (!(factor * scale <= 1)) break;
        best = {level, factor};
        factor *= 2;
    }
    return best;
}

}  // namespace vmd
