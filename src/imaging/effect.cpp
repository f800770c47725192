#include "imaging/effect.h"

#include <QtGlobal>
#include <opencv2/core.hpp>

#include <utility>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "imaging/effect_filters.h"
#include "imaging/picture_buffer.h"

namespace vmd {

// The filters see the bytes of a 32-bit RGB picture as blue, green, red, unused.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel byte order of QImage::Format_RGB32");

namespace {

const char* const kNoMemory = "画像処理に必要なメモリを確保できません。";

cv::Mat ReadView(const QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

// `image` is not shared, so bits() writes into it without a copy.
cv::Mat WriteView(QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(), size_t(image.bytesPerLine()));
}

// The picture between steps. The first step that runs reads the loaded picture and
// writes into a buffer of its own; from then on a step either works in place or writes
// into the one spare buffer, which then changes places with the current picture.
class StepBuffers {
public:
    // `spare`: memory that may be written over, or a null image.
    StepBuffers(const QImage& loaded, QImage spare) : current_(loaded) {
        if (spare.isDetached() && spare.format() == QImage::Format_RGB32) spare_ = std::move(spare);
    }

    QSize size() const { return current_.size(); }
    QImage take() { return std::move(current_); }

    template <typename Op>
    void run(QSize outSize, bool inPlace, Op op) {
        const cv::Mat in = ReadView(current_);
        if (inPlace && ours_) {
            cv::Mat out = WriteView(current_);
            op(in, out);
            return;
        }
        if (spare_.size() != outSize) {
            spare_ = QImage();  // the old spare goes before the new one is taken
            spare_ = AllocatePictureImage(outSize.width(), outSize.height());
            if (spare_.isNull()) throw VmdError(kNoMemory);
        }
        cv::Mat out = WriteView(spare_);
        const uchar* target = out.data;
        op(in, out);
        // A filter that reallocated would have left its result outside the picture.
        if (out.data != target) throw VmdError(kNoMemory);
        std::swap(current_, spare_);
        if (!ours_) spare_ = QImage();  // the loaded picture is never written
        ours_ = true;
    }

private:
    QImage current_;
    QImage spare_;
    bool ours_ = false;
};

}  // namespace

bool IsNeutral(const TEffectSettings& s) {
    return (s.Rotate != 1 && s.Rotate != 2) && s.Noise <= 0 && s.Sharp <= 0 && s.Chroma == 0 && s.RGBLevel == 0 &&
           !s.RevRed && !s.RevGreen && !s.RevBlue;
}

Picture Effect(const Picture& source, const TEffectSettings& s, const ProgressCallback& progress, Picture&& reuse) {
    int process = 1;
    ErrorFrame frame("Effect  [process = %d]", process);
    const auto report = [&](int percent) {
        if (progress) progress(percent);
    };
    report(0);
    QImage spare = reuse.image();
    reuse = Picture();  // the only holder now, unless another part of the program holds it
    if (source.isNull() || IsNeutral(s)) return source;

    StepBuffers buffers(source.image(), std::move(spare));
    const auto step = [&](int number, bool wanted, bool turns, bool inPlace, auto op) {
        process = number;
        if (!wanted) return;
        report(0);
        const QSize size = buffers.size();
        buffers.run(turns ? size.transposed() : size, inPlace, op);
        report(100);
        report(0);
    };
    try {
        const bool turn = s.Rotate == 1 || s.Rotate == 2;
        step(2, turn, true, false,
             [&](const cv::Mat& in, cv::Mat& out) { filters::RotateQuarter(in, out, s.Rotate == 1 ? 1 : -1); });
        step(3, s.Noise > 0, false, false,
             [&](const cv::Mat& in, cv::Mat& out) { filters::RemoveNoise(in, out, s.Noise); });
        step(4, s.Sharp > 0, false, false,
             [&](const cv::Mat& in, cv::Mat& out) { filters::Sharpen(in, out, s.Sharp); });
        step(5, s.Chroma != 0, false, true,
             [&](const cv::Mat& in, cv::Mat& out) { filters::ScaleChroma(in, out, s.Chroma); });
        step(6, s.RGBLevel != 0, false, true,
             [&](const cv::Mat& in, cv::Mat& out) { filters::AddLevel(in, out, s.RGBLevel); });
        step(7, s.RevRed || s.RevGreen || s.RevBlue, false, true, [&](const cv::Mat& in, cv::Mat& out) {
            filters::InvertChannels(in, out, s.RevRed, s.RevGreen, s.RevBlue);
        });
    } catch (const cv::Exception& e) {
        // OpenCV's own text names its source line; the user is told what failed.
        throw VmdError(std::string("画像処理ができませんでした。\n") + e.what());
    }
    return Picture(buffers.take());
}

}  // namespace vmd
