#pragma once
// Halved copies of a large picture, made once on a worker thread after it is shown, from
// which a zoomed-out view can be drawn at once: a wheel step then averages a quarter or a
// sixteenth of the pixels. The exact picture is drawn from the full image afterwards.
#include <QImage>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vmd {

// Pixel (x, y) of the half is the rounded mean of image pixels [2x, 2x + 2) x [2y, 2y + 2);
// at an odd edge the mean of the pixels there are. `image` must be Format_RGB32. Gives an
// empty image when `cancel` turns true meanwhile.
QImage HalvePicture(const QImage& image, const std::atomic<bool>* cancel = nullptr);

class PicturePyramid {
public:
    PicturePyramid() = default;
    PicturePyramid(const PicturePyramid&) = delete;
    PicturePyramid& operator=(const PicturePyramid&) = delete;
    ~PicturePyramid();

    // Drops the levels of the last picture and starts halving this one on a worker; levels
    // go down while both sides stay at least `smallestSide` pixels.
    void build(const QImage& image, int smallestSide = 256);
    void clear();
    // Blocks until the worker has made every level.
    void wait();

    struct Level {
        QImage image;    // empty when no level fits
        int factor = 1;  // image pixels per level pixel along each axis
    };
    // The coarsest level made so far that still has at least one pixel per view pixel at
    // `scale` (view pixels per image pixel): factor * scale <= 1, factor >= 2.
    Level levelFor(double scale) const;

private:
    void stopWorker();

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    std::vector<QImage> levels_;  // levels_[k] has factor 2^(k+1)
};

}  // namespace vmd
