#pragma once
// Drawing attributes of every overlay drawing call, turned into Qt pens and fonts.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

namespace vmd {

struct PrintInfo {
    int PenWidth = 1;
    int PenStyle = 1;  // 1 solid, 2 dash, 3 dot (guide lines), 4 dash-dot
    int MixMode = 13;  // 13 copy; 10 not-xor (rubber bands, drawn in their own layer here)
    QColor PenColor = Qt::black;
    QColor TextColor = Qt::black;
    QString FontName = QStringLiteral("ＭＳ Ｐゴシック");
    int FontSize = 12;  // pixels
    bool TransparentText = true;
    QString Text;
};

void ClearPrintInfo(PrintInfo& info);

// A 0x00BBGGRR colour value as stored in the settings file.
QColor ColorFromWin(int32_t bgr);
int32_t ColorToWin(const QColor& c);

QPen ToQPen(const PrintInfo& info);
QFont ToQFont(const PrintInfo& info);

// The Windows Japanese font names the program asks for map onto the IPA fonts.
void InstallJapaneseFontSubstitutions();

}  // namespace vmd
