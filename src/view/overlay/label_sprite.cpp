#include "view/overlay/label_sprite.h"

#include <QPaintEngine>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vmd {

namespace {

// Antialiased ink may reach a pixel or two beyond a glyph's outline.
constexpr int kMargin = 3;
constexpr int kInkSlack = 2;
// Past this the labels keep their glyphs. A label's image takes about 2 kB: a survey of a
// few thousand texts holds a few MB, well within what the view may add to the picture.
constexpr qsizetype kMostBytes = qsizetype(16) << 20;

QGlyphRun OneGlyph(const QRawFont& font, quint32 glyph, QPointF position) {
    QGlyphRun g;
    g.setRawFont(font);
    g.setGlyphIndexes({glyph});
    g.setPositions({position});
    return g;
}

// Whether any two glyphs put ink on one pixel. A glyph's ink stays within a pixel or two of
// its outline: glyphs whose outlines keep further apart share none, and those that come
// closer are drawn one by one, each looked at within its own reach. (Ink beyond a reach
// could only be taken for another glyph's and keep a text's glyphs needlessly.)
bool GlyphsShareAPixel(const QGlyphRun& run, const QRect& box) {
    struct Glyph {
        quint32 index;
        QPointF position;
        QRect reach;  // in the box
    };
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QRect area(QPoint(0, 0), box.size());
    std::vector<Glyph> glyphs;
    glyphs.reserve(size_t(indexes.size()));
    bool close = false;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const QRectF outline = font.boundingRect(indexes[i]).translated(positions[i]);
        if (outline.isEmpty()) continue;
        const QRect reach = outline.toAlignedRect()
                                .adjusted(-kInkSlack, -kInkSlack, kInkSlack, kInkSlack)
                                .translated(-box.topLeft())
                                .intersected(area);
        for (const Glyph& other : glyphs) close = close || other.reach.intersects(reach);
        glyphs.push_back({indexes[i], positions[i], reach});
    }
    if (!close) return false;
    QImage one(box.size(), QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    std::vector<uint8_t> marks(size_t(box.width()) * size_t(box.height()), 0);
    QPainter p(&one);
    p.setPen(Qt::black);
    for (const Glyph& g : glyphs) {
        p.drawGlyphRun(-box.topLeft(), OneGlyph(font, g.index, g.position));
        for (int y = g.reach.top(); y <= g.reach.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(one.scanLine(y));
            uint8_t* mark = marks.data() + size_t(y) * size_t(box.width());
            for (int x = g.reach.left(); x <= g.reach.right(); ++x) {
                if (row[x] == 0) continue;
                if (mark[x]) return true;
                mark[x] = 1;
                row[x] = 0;  // the next glyph is drawn on a clear image
            }
        }
    }
    return false;
}

// The pixels with ink; blending the transparent rest would only cost time.
QRect InkOf(const QImage& image) {
    const int w = image.width(), h = image.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        // A transparent premultiplied pixel is all zero.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < w && row[first] == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (row[last] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Every glyph of the probe text is one that labels use, spaced so that none share a
// pixel and at varied fractions of a pixel.
QGlyphRun ProbeRun(const QRawFont& font) {
    const QList<quint32> all = font.glyphIndexesForString(QStringLiteral(u"0123456789,.()-+㎡ﾟVH区画"));
    QList<quint32> glyphs;
    for (quint32 g : all)
        if (g != 0) glyphs.push_back(g);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    qreal x = 0.3;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.push_back(QPointF(x, 0));
        x += advances.value(i).x() + 2 * kInkSlack + 1 + 0.27 * double(i % 4);
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// A background of many shades, where blends that round differently part.
QImage ProbeBackground(QSize size, QImage::Format format) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = qRgb((x * 7 + y * 3) % 256, (x * 3 + y * 11) % 256, (x * 13 + y * 5) % 256);
    }
    return image;
}

bool ImagesGiveTheGlyphsPixels(const QRawFont& font, QImage::Format format, QRgb color) {
    const QGlyphRun run = ProbeRun(font);
    if (run.glyphIndexes().isEmpty()) return false;
    QPoint offset;
    const QImage text = TextImage(run, QColor::fromRgba(color), offset);
    if (text.isNull()) return false;
    const QPoint baseline(5, 5 - offset.y());
    const QImage background = ProbeBackground(text.size() + QSize(10, 10), format);
    // Whole, and clipped through the middle of the text as a part drawn again is.
    const QRect clips[] = {background.rect(), QRect(0, 0, background.width() / 2 + 1, background.height() * 2 / 3)};
    for (const QRect& clip : clips) {
        QImage glyphs = background.copy();
        QImage image = background.copy();
        QPainter g(&glyphs);
        g.setClipRect(clip);
        g.setPen(QColor::fromRgba(color));
        g.drawGlyphRun(baseline, run);
        g.end();
        QPainter i(&image);
        i.setClipRect(clip);
        i.drawImage(baseline + offset, text);
        i.end();
        if (glyphs != image) return false;
    }
    return true;
}

}  // namespace

QImage::Format SpriteSurface(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = painter.device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device) return QImage::Format_Invalid;
    if (device->devicePixelRatio() != 1.0) return QImage::Format_Invalid;
    const QTransform t = painter.combinedTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return QImage::Format_Invalid;
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter.testRenderHint(QPainter::TextAntialiasing))
        return QImage::Format_Invalid;
    QImage::Format format = QImage::Format_Invalid;
    if (device->devType() == QInternal::Image) {
        format = static_cast<QImage*>(device)->format();
    } else if (device->devType() == QInternal::Pixmap) {
        const auto* pixmap = static_cast<QPixmap*>(device);
        if (pixmap->depth() == 32)
            format = pixmap->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    }
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? format
                                                                                           : QImage::Format_Invalid;
}

bool SpriteBook::Matches(QImage::Format format, QRgb color) {
    for (const Verdict& v : verdicts_)
        if (v.format == format && v.color == color) return v.matches;
    const bool matches = ImagesGiveTheGlyphsPixels(font_, format, color);
    verdicts_.push_back({format, color, matches});
    return matches;
}

bool SpriteBook::Full() const { return bytes_ >= kMostBytes; }

LabelSprite::~LabelSprite() {
    for (const Image& image : images_) book_->Release(image.pixels.sizeInBytes());
}

const LabelSprite::Image* LabelSprite::Find(QRgb color) const {
    for (const Image& image : images_)
        if (image.color == color) return &image;
    return nullptr;
}

bool LabelSprite::Draw(QPainter& painter, QImage::Format surface, QPoint baseline, const QGlyphRun& run,
                       const QColor& color) {
    if (glyphsOnly_ || surface == QImage::Format_Invalid) return false;
    const QRgb rgba = color.rgba();
    const Image* image = Find(rgba);
    if (!image && ++drawings_ < 2) return false;
    if (!book_->Matches(surface, rgba)) return false;
    if (!image) {
        if (book_->Full()) return false;
        QPoint offset;
        QImage pixels = TextImage(run, color, offset);
        if (pixels.isNull()) {
            glyphsOnly_ = true;
            return false;
        }
        book_->Hold(pixels.sizeInBytes());
        images_.push_back({rgba, std::move(pixels), offset});
        image = &images_.back();
    }
    painter.drawImage(baseline + image->offset, image->pixels);
    return true;
}

QImage TextImage(const QGlyphRun& run, const QColor& color, QPoint& offset) {
    const QRect outline = run.boundingRect().toAlignedRect();
    if (outline.isEmpty()) return {};
    const QRect box = outline.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (GlyphsShareAPixel(run, box)) return {};
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(color);
    p.drawGlyphRun(-box.topLeft(), run);
    p.end();
    const QRect ink = InkOf(image);
    // Ink on the edge may have been cut off.
    if (ink.isEmpty() || !image.rect().adjusted(1, 1, -1, -1).contains(ink)) return {};
    offset = box.topLeft() + ink.topLeft();
    return image.copy(ink);
}

}  // namespace vmd
