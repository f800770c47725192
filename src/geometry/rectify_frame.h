#pragma once
// The frame of a picture re-projected onto the measuring plane as if photographed
// square-on: which rectangle of the plane (real millimetres, origin at the centre of the
// measurement base, y up, as the JSON and DXF files) it shows and at how many millimetres
// per pixel, and the projective map from the plane back into the photo that fills it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/measure.h"

namespace vmd {

// A rectangle of the plane in millimetres.
struct PlaneRect {
    double left = 0, bottom = 0, right = 0, top = 0;
};

// The output picture: its top left corner on the plane, its scale and its size. Pixel
// (col, row) covers x in [left + col·s, left + (col + 1)·s) and y in (top − (row + 1)·s,
// top − row·s].
struct RectifyFrame {
    double mmPerPixel = 1;
    double left = 0;
    double top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Larger outputs are refused: a rectangle chosen by mistake (a point near the horizon
// stretches the extent without bound) must not ask for gigabytes.
inline constexpr int64_t kMaxRectifiedPixels = 100'000'000;
inline constexpr int32_t kMaxRectifiedSide = 30'000;

// The plane-to-picture map of the current plane, from the same exact projective map the
// ± are computed with: picture point (edge coordinates, pixel i spans [i, i + 1)) =
// (h0 x + h1 y + h2, h3 x + h4 y + h5) / (h6 x + h7 y + h8). nullopt without a usable
// reference rectangle.
std::optional<std::array<double, 9>> PictureFromPlane(const MeasureContext& m);

// The picture's own resolution at the reference rectangle: the rectangle's real perimeter
// over its perimeter in picture pixels. 0 without a reference rectangle.
double NativeMmPerPixel(const MeasureContext& m);

// The extent of the reference rectangle and of every distance and area of the plane (as
// they lie on the picture, slant not applied), widened by `margin` millimetres on each side.
PlaneRect MeasuredExtent(const MeasureContext& m, double margin);

// What the rectified picture shows unless told otherwise: the measured extent with a
// margin of a twentieth of its larger side.
PlaneRect DefaultRectifiedRect(const MeasureContext& m);

// The frame covering `rect` at `mmPerPixel`. The text in *tooLarge (Japanese, for the
// user) and nullopt when the output would pass the size limits or the scale is not a
// positive number.
std::optional<RectifyFrame> FrameOf(const PlaneRect& rect, double mmPerPixel, std::string* tooLarge = nullptr);

// The world file of a picture of that frame (.pgw beside a PNG, .jgw beside a JPEG): six
// lines, the pixel size in x, two rotations of 0, minus the pixel size in y, and the
// centre of the top left pixel, in millimetres, so that CAD places the picture under the
// DXF drawing at 1:1.
std::string WorldFileText(const RectifyFrame& frame);

}  // namespace vmd
