#pragma once
// Snapping a clicked point to the corner that the picture shows there. A click lands
// within a pixel or two of a door's corner; the picture itself places the corner to a
// tenth of a pixel. Around the click the strongest corner of the picture is found
// (OpenCV's goodFeaturesToTrack) and refined to a fraction of a pixel (cornerSubPix).
// Where no clear corner is within reach, the click stays where it was: nothing weak (a
// corner in a dark shadow, a bare wall), nothing that is only a bend of an edge (a
// rounded corner), nothing where two corners are alike.
//
// Image coordinates as everywhere in the program: picture pixel (i, j) covers
// [i, i+1) x [j, j+1), so a corner between four pixels lies at whole numbers.
#include <QImage>
#include <optional>

#include "geometry/records.h"

namespace vmd {

// How far from the click a corner is looked for, in picture pixels: a few screen pixels
// at the view's scale (screen pixels per picture pixel), at least 3 and at most 24 picture pixels.
double CornerSnapRadius(double dispScale);

// The one clear corner of `picture` within `radius` picture pixels of `click`, refined;
// nothing when there is none (or no picture). Reads only a small window around the click.
std::optional<TDPoint> SnapToCorner(const QImage& picture, TDPoint click, double radius);

}  // namespace vmd
