#pragma once
// The picture re-projected onto the measuring plane as if photographed square-on (an
// orthophoto of the plane), at a chosen scale, with the measurements drawn on it if wanted,
// and written with what CAD needs to place it at 1:1 under the DXF drawing.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "geometry/rectify_frame.h"
#include "geometry/lens_profile.h"
#include "imaging/picture.h"

namespace vmd {

// The colours the measurements are drawn in.
struct RectifyOverlay {
    QColor reference = Qt::black;
    QColor distance = QColor(0, 128, 0);
    QColor areaAdd = Qt::blue;
    QColor areaSubtract = Qt::red;
};

// Bicubic resampling of `source` through the plane-to-picture map, in bands of rows so
// that the temporary memory stays small whatever the output's size. With a lens profile
// the map gives undistorted picture points (those of MeasureContext::plane), which the
// lens then places in the photo, so that the lens's bend is taken out of the picture as it
// is out of the measurements. Pixels whose plane point lies outside the photo (or beyond
// its horizon, or where the lens folds) are white. An RGB888 image of the frame's size;
// the error `std::bad_alloc` when it cannot be had.
QImage RectifyPicture(const QImage& source, const std::array<double, 9>& pictureFromPlane, const RectifyFrame& frame,
                      const LensProfile* lens = nullptr, const ProgressCallback& progress = {});

// Draws the reference rectangle, the distances and the areas (as they lie on the plane,
// slant not applied) at their real coordinates: the same points the DXF drawing has.
void DrawRectifiedOverlay(QImage& image, const RectifyFrame& frame, const MeasureContext& m,
                          const RectifyOverlay& colours);

// The name of the world file beside a picture: "x.png" → "x.pgw", "x.jpg"/"x.jpeg" →
// "x.jgw". Empty for other types.
QString WorldFilePath(const QString& picturePath);

// Writes the picture (PNG, or JPEG of quality 90, by the extension) with its scale in the
// file (the resolution in pixels per metre, and in a PNG the text "mm per pixel"), then its
// world file; each written like the other exports, replaced whole or not at all. On
// failure false and a Japanese message in *error.
bool SaveRectified(const QImage& image, const RectifyFrame& frame, const QString& path, QString* error);

}  // namespace vmd
