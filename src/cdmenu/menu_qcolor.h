#pragma once
// A colour of the settings file as Qt paints it.
#include <QColor>

#include "cdmenu/menu_ini/menu_colors.h"

namespace vmd {

// clNone is transparent; clDefault gives `fallback`.
QColor MenuQColor(TColor color, const QColor& fallback);

}  // namespace vmd
