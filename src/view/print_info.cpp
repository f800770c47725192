/*
 * Turns drawing attributes into Qt pens and fonts, and converts colours to and from packed
 * integers. The conversions keep no state, but the font substitutions go into Qt's
 * application-wide table, so they affect fonts made elsewhere too.
 */
#include "view/print_info.h"

#include <QStringList>

namespace vmd {

void ClearPrintInfo(PrintInfo& info) { info = PrintInfo{}; }

QColor ColorFromWin(int32_t bgr) {
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is
    // dropped, so it does not survive a round trip through ColorToWin.
    const uint32_t v = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

int32_t ColorToWin(const QColor& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

QPen ToQPen(const PrintInfo& info) {
    QPen pen(info.PenColor);
    // Qt treats width 0 as a cosmetic pen that ignores the painter's scaling, so zero and negative
    // widths become 1.
    pen.setWidth(info.PenWidth < 1 ? 1 : info.PenWidth);
    switch (info.PenStyle) {
        case 2: pen.setStyle(Qt::DashLine); break;
        case 3: pen.setStyle(Qt::DotLine); break;
        case 4: pen.setStyle(Qt::DashDotLine); break;
        // Style 1 and unknown values draw solid.
        default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QFont ToQFont(const PrintInfo& info) {
    QFont f(info.FontName);
    // Qt rejects pixel sizes below 1.
    f.setPixelSize(info.FontSize < 1 ? 1 : info.FontSize);
    return f;
}

void InstallJapaneseFontSubstitutions() {
    const QStringList gothic = {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic")};
    // Qt tries substitutes in list order, so the proportional face comes before the fixed-width
    // one.
    const QStringList pgothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho")};
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), pgothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), pgothic);
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), pgothic);
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"), mincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
    QFont::insertSubstitutions(QStringLiteral("MS PMincho"), mincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), mincho);
}

}  // namespace vmd
