/*
 * Turns a label text into a size and, when the font has every character, a run of glyphs placed by
 * plain advances. Lay answers from a cache keyed by the text and passes misses to LayAnew, which
 * asks Find for one character after another. Draw then paints either that run or the raw text from
 * the same baseline. KeptTypesetter carries these caches from one drawing to the next.
 */
#include "view/overlay/label_typesetter.h"

#include <QList>
#include <QPaintDevice>
#include <QPointF>

#include <atomic>

namespace vmd {

namespace {

// A survey's labels are a few thousand texts; past this many the kept ones are let go
// (names typed over and over, values of points dragged about).
constexpr qsizetype kMostKeptTexts = 20000;

// Incremented before use, so the first id is 1; atomic, so typesetters made on different threads
// still get different ids.
std::atomic<uint64_t> typesetters{0};

}  // namespace

LabelTypesetter::LabelTypesetter(const QFont& font, QPaintDevice* device, bool kept)
    : id_(++typesetters), font_(font), metrics_(font, device), raw_(QRawFont::fromFont(font)) {
    if (kept) sprites_ = std::make_shared<SpriteBook>(raw_);
}

// A character without a glyph is stored too, with index 0, so asking again costs one lookup. Half
// of a surrogate pair counts as missing, which sends the whole text the general way.
bool LabelTypesetter::Find(char16_t c, Glyph& g) {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) {
        Glyph found;
        const QChar ch(c);
        if (raw_.isValid() && !ch.isSurrogate() && raw_.supportsCharacter(ch)) {
            const QList<quint32> index = raw_.glyphIndexesForString(QString(ch));
            if (index.size() == 1 && index[0] != 0) {
                found.index = index[0];
                found.advance = raw_.advancesForGlyphIndexes(index).value(0).x();
            }
        }
        it = glyphs_.emplace(c, found).first;
    }
    g = it->second;
    return g.index != 0;
}

LaidText LabelTypesetter::Lay(const QString& text) {
    const auto kept = laid_.constFind(text);
    if (kept != laid_.cend()) return *kept;
    // Callers hold copies that share the run and sprite, so texts handed out earlier outlive this
    // clearing.
    if (laid_.size() >= kMostKeptTexts) laid_.clear();
    return *laid_.insert(text, LayAnew(text));
}

LaidText LabelTypesetter::LayAnew(const QString& text) {
    LaidText laid;
    laid.text = text;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    bool direct = true;
    for (QChar c : text) {
        Glyph g;
        if (!Find(c.unicode(), g)) {
            direct = false;
            break;
        }
        indexes.push_back(g.index);
        positions.push_back(QPointF(x, 0));
        x += g.advance;
    }
    if (direct) {
        auto run = std::make_shared<QGlyphRun>();
        run->setRawFont(raw_);
        run->setGlyphIndexes(indexes);
        run->setPositions(positions);
        laid.run = std::move(run);
        if (sprites_) laid.sprite = std::make_shared<LabelSprite>(sprites_);
        // Only the total is rounded: three advances of 7.5 put glyphs at 0, 7.5 and 15 and give
        // width 23.
        laid.size = QSize(qRound(x), metrics_.height());
    } else {
        laid.size = QSize(metrics_.horizontalAdvance(text), metrics_.height());
    }
    return laid;
}

void LabelTypesetter::Draw(QPainter& painter, const LaidText& laid, QPoint topLeft, const QColor& color) const {
    painter.setPen(QPen(color));
    const QPoint baseline(topLeft.x(), topLeft.y() + metrics_.ascent());
    if (laid.glyphs()) {
        painter.drawGlyphRun(baseline, *laid.run);
    } else {
        painter.setFont(font_);
        painter.drawText(baseline, laid.text);
    }
}

LabelTypesetter& KeptTypesetter::For(const QFont& font, QPaintDevice* device) {
    const QString key = font.key() + QStringLiteral("@%1x%2").arg(device ? device->logicalDpiX() : 0).arg(device ? device->logicalDpiY() : 0);
    if (!typesetter_ || key != key_) {
        // This destroys the previous typesetter, so references from earlier calls must not be used
        // after a change of key.
        typesetter_ = std::make_unique<LabelTypesetter>(font, device, true);
        key_ = key;
    }
    return *typesetter_;
}

}  // namespace vmd
