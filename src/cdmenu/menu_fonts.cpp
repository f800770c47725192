/*
 * Maps the menu's font families to installed substitutes and builds fonts sized in pixels.
 */
#include "cdmenu/menu_fonts.h"

#include <QStringList>

namespace vmd {

void InstallMenuFontSubstitutions() {
    QFont::insertSubstitutions(kMenuGothic, {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic")});
    QFont::insertSubstitutions(kMenuPGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(kMenuArialBlack, {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

QFont MenuFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Must come after setBold(), which sets the weight itself and would otherwise replace Black
    // with normal or bold.
    if (family == kMenuArialBlack) f.setWeight(QFont::Black);
    return f;
}

}  // namespace vmd
