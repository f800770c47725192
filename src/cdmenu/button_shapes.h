#pragma once
// The outlines of the disc menu's buttons.
#include <QPainterPath>
#include <QRectF>

#include "cdmenu/menu_ini/menu_settings.h"

namespace vmd {

// Rectangle; rounded rectangle; ellipse filling the box; hexagon pointed at both ends;
// rectangle with its corners cut off; oval with round ends (a capsule).
QPainterPath ButtonPath(ButtonShape shape, const QRectF& box);

}  // namespace vmd
