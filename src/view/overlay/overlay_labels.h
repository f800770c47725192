#pragma once
// The texts drawn beside distances and areas, and where their boxes go.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "geometry/number_format.h"
#include "geometry/records.h"

namespace vmd {

// "%.0n" with the length; the last distance of a chain shows "%.0n(%.0n)" with its
// own length and the chain total.
QString DistanceLabel(double length, const RegionalFormats& fmt);
QString ChainLabel(double length, long double total, const RegionalFormats& fmt);

// "%.3f㎡(%.0n)" with area and perimeter, followed by " V%gﾟ H%gﾟ" when a slant is set.
QString AreaLabel(const TSpaceValue& v, double slantV, double slantH, const RegionalFormats& fmt);

// The box of a distance label: beyond the second end b (screen) in the direction of
// the line, chosen by the image angle from the first end to the second.
QRect DistanceLabelBox(double angle, QPoint b, QSize text);

// The value box centred on the anchor, and the name box on the line above it.
QRect AreaLabelBox(QPoint anchor, QSize text);
QRect AreaNameBox(QPoint anchor, QSize name);

// The perimeter-weighted centre of an outline's edges in screen pixels (the anchor of
// its labels). An outline without length (all vertices on one pixel) has its first
// vertex as anchor.
QPoint PerimeterCentre(const std::vector<TDPoint>& screenVertices);

}  // namespace vmd
