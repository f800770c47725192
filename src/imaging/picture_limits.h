#pragma once
// What a picture file's header may claim before any pixel is decoded: the checks of the
// BMP and JPEG headers answer with one of these verdicts. Pure C++, so that the checks
// can be fuzzed on their own.
#include <cstdint>

namespace vmd {

// No camera comes near this many pixels; a header that claims more is refused before
// memory is spent on it.
inline constexpr int64_t kMaxPicturePixels = 250'000'000;

struct HeaderCheck {
    enum Verdict {
        Ok,             // nothing against decoding (also: not this format, or left to the decoder)
        Truncated,      // the data end before the pixels the header announces
        Unsupported,    // a form of the format that is not read (a BMP bit depth, for one)
        TooManyPixels,  // more than kMaxPicturePixels
        Implausible,    // more pixels than the file's bytes could describe at the best compression
    };
    Verdict verdict = Ok;
    int64_t width = 0;
    int64_t height = 0;
    int bits = 0;  // BMP: bits per pixel as the header gives them
};

}  // namespace vmd
