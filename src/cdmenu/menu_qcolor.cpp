/*
 * Converts by RGB value first; clNone and the fallback matter only without one.
 */
#include "cdmenu/menu_qcolor.h"

namespace vmd {

QColor MenuQColor(TColor color, const QColor& fallback) {
    if (const std::optional<uint32_t> rgb = ColorToRgb(color)) return QColor::fromRgb(*rgb);
    return color == clNone ? QColor(Qt::transparent) : fallback;
}

}  // namespace vmd
