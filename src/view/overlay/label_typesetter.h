#pragma once
// Lays out the label texts with the drawing font once: the width that places the
// box and the glyphs that are drawn come from the same pass, with the glyph of each
// character looked up once. Labels are short runs of digits, separators and a few
// signs, so no shaping is needed; a text with a character the font lacks (a rare name)
// goes the general way, measured with QFontMetrics and shaped when drawn, so that
// fallback fonts apply.
//
// A repaint after a zoom or a scroll shows the same texts as the last one: a typesetter
// keeps what it laid out, and a view that keeps its typesetter (KeptTypesetter) lays out
// a label only the first time its text is drawn.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "view/overlay/label_sprite.h"

namespace vmd {

struct LaidText {
    QString text;
    QSize size;
    // Drawn from these glyphs, else shaped from `text`. Shared: a laid-out text is kept
    // and copied into every recording that draws it.
    std::shared_ptr<const QGlyphRun> run;
    // The image a text drawn from glyphs is drawn from once it is drawn again.
    std::shared_ptr<LabelSprite> sprite;
    bool glyphs() const { return run != nullptr; }
};

class LabelTypesetter {
public:
    // A typesetter kept from one drawing to the next also draws the texts it is asked for
    // again from images of them (LabelSprite); in a single drawing that costs more than it
    // saves.
    LabelTypesetter(const QFont& font, QPaintDevice* device, bool kept = false);

    LaidText Lay(const QString& text);
    int ascent() const { return metrics_.ascent(); }
    // Tells typesetters apart, also one made where another was.
    uint64_t id() const { return id_; }
    // Draws with the top-left corner of the text's box at topLeft.
    void Draw(QPainter& painter, const LaidText& laid, QPoint topLeft, const QColor& color) const;

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    bool Find(char16_t c, Glyph& g);
    LaidText LayAnew(const QString& text);

    uint64_t id_;
    QFont font_;
    QFontMetrics metrics_;
    QRawFont raw_;
    std::shared_ptr<SpriteBook> sprites_;
    std::unordered_map<char16_t, Glyph> glyphs_;
    QHash<QString, LaidText> laid_;
};

// The typesetter of a view, kept from one drawing to the next while font and resolution
// stay the same.
class KeptTypesetter {
public:
    LabelTypesetter& For(const QFont& font, QPaintDevice* device);

private:
    QString key_;
    std::unique_ptr<LabelTypesetter> typesetter_;
};

}  // namespace vmd
