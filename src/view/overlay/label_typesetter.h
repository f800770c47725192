#pragma once
// Lays out the label texts with the drawing font once: the width that places the
// box and the glyphs that are drawn come from the same pass, with the glyph of each
// character looked up once per drawing. Labels are short runs of digits, separators
// and a few signs, so no shaping is needed; a text with a character the font lacks
// (a rare name) goes the general way, measured with QFontMetrics and shaped when drawn,
// so that fallback fonts apply.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <unordered_map>

namespace vmd {

struct LaidText {
    QString text;
    QSize size;
    bool glyphs = false;  // drawn from `run`, else shaped from `text`
    QGlyphRun run;
};

class LabelTypesetter {
public:
    LabelTypesetter(const QFont& font, QPaintDevice* device);

    LaidText Lay(const QString& text);
    int ascent() const { return metrics_.ascent(); }
    // Draws with the top-left corner of the text's box at topLeft.
    void Draw(QPainter& painter, const LaidText& laid, QPoint topLeft, const QColor& color) const;

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    bool Find(char16_t c, Glyph& g);

    QFont font_;
    QFontMetrics metrics_;
    QRawFont raw_;
    std::unordered_map<char16_t, Glyph> glyphs_;
};

}  // namespace vmd
