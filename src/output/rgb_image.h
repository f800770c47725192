#pragma once
// 8-bit RGB pictures as the PDF report takes and embeds them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vmd {

// A picture owned by someone else: rows of width * 3 bytes (R, G, B), top row first,
// `stride` bytes from one row to the next (at least width * 3).
struct RgbView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
};

// A packed picture: no row padding, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3

    RgbView view() const {
        return RgbView{pixels.data(), width, height, static_cast<size_t>(width) * 3};
    }
};

}  // namespace vmd
