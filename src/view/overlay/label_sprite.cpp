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
// Past this the labels keep their glyphs: a survey's few thousand texts take a few MB.
constexpr qsizetype kMostBytes = qsizetype(64) << 20;

QGlyphRun OneGlyph(const QRawFont& font, quint32 glyph, QPointF position) {
    QGlyphRun g;
    g.setRawFont(font);
    g.setGlyphIndexes({glyph});
    g.setPositions({position});
    return g;
}

// Whether any two glyphs put ink on one pixel. Only glyphs whose outlines come within a
// few pixels of each other are drawn one by one to find out.
bool GlyphsShareAPixel(const QGlyphRun& run, const QRect& box) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    std::vector<QRect> reach;
    reach.reserve(size_t(glyphs.size()));
    bool close = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF outline = font.boundingRect(glyphs[i]).translated(positions[i]);
        if (outline.isEmpty()) continue;
        const QRect r = outline.toAlignedRect().adjusted(-kInkSlack, -kInkSlack, kInkSlack, kInkSlack);
        for (const QRect& other : reach) close = close || other.intersects(r);
        reach.push_back(r);
    }
    if (!close) return false;
    QImage one(box.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<uint8_t> inked(size_t(box.width()) * size_t(box.height()), 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        one.fill(Qt::transparent);
        QPainter p(&one);
        p.setPen(Qt::black);
        p.drawGlyphRun(-box.topLeft(), OneGlyph(font, glyphs[i], positions[i]));
        p.end();
        for (int y = 0; y < one.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(one.constScanLine(y));
            uint8_t* mark = inked.data() + size_t(y) * size_t(box.width());
            for (int x = 0; x < one.width(); ++x) {
                if (qAlpha(row[x]) == 0) continue;
                if (mark[x]) return true;
                mark[x] = 1;
            }
        }
    }
    return false;
}

// The pixels with ink; blending the transparent rest would only cost time.
QRect InkOf(const QImage& image) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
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

bool SpriteBook::Reserve(qsizetype bytes) {
    if (bytes_ + bytes > kMostBytes) return false;
    bytes_ += bytes;
    return true;
}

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
    if (!book_->Matches(surface, rgba)) return false;
    const Image* image = Find(rgba);
    if (!image) {
        if (++drawings_ < 2) return false;
        QPoint offset;
        QImage pixels = TextImage(run, color, offset);
        if (pixels.isNull()) {
            glyphsOnly_ = true;
            return false;
        }
        if (!book_->Reserve(pixels.sizeInBytes())) return false;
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
