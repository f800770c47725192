#include "view/overlay/label_typesetter.h"

#include <QList>
#include <QPointF>

namespace vmd {

LabelTypesetter::LabelTypesetter(const QFont& font, QPaintDevice* device)
    : font_(font), metrics_(font, device), raw_(QRawFont::fromFont(font)) {}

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
        laid.glyphs = true;
        laid.run.setRawFont(raw_);
        laid.run.setGlyphIndexes(indexes);
        laid.run.setPositions(positions);
        laid.size = QSize(qRound(x), metrics_.height());
    } else {
        laid.size = QSize(metrics_.horizontalAdvance(text), metrics_.height());
    }
    return laid;
}

void LabelTypesetter::Draw(QPainter& painter, const LaidText& laid, QPoint topLeft, const QColor& color) const {
    painter.setPen(QPen(color));
    const QPoint baseline(topLeft.x(), topLeft.y() + metrics_.ascent());
    if (laid.glyphs) {
        painter.drawGlyphRun(baseline, laid.run);
    } else {
        painter.setFont(font_);
        painter.drawText(baseline, laid.text);
    }
}

}  // namespace vmd
