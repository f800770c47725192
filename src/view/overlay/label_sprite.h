#pragma once
// Labels drawn from an image of their whole text. Qt blends each glyph of a label into
// the layer on its own, which makes the labels of a large survey cost more than all its
// lines. A view draws the same texts again and again (a zoom or a scroll only moves
// them), and one premultiplied image of a text is blended several times quicker.
//
// On a raster layer, an image of glyphs composed over the layer gives exactly the pixels
// the glyphs give, as long as no two glyphs of the text put ink on one pixel: both ways
// blend each pixel once with the same coverage. A text whose glyphs share a pixel is
// therefore drawn glyph by glyph. Whether a font, colour and layer format blend that way
// at all (a font that asks for gamma-corrected blending does not) is found out once per
// colour and format with a probe text; where the probe differs, labels keep their glyphs.
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <memory>
#include <vector>

namespace vmd {

// The layer format the painter draws on, when text images can stand in for glyphs there:
// a raster image or pixmap of 32 bits, drawn on untransformed and opaque with source-over.
// QImage::Format_Invalid otherwise (a PDF, a printer, a scaled or translucent painter).
QImage::Format SpriteSurface(QPainter& painter);

// What the labels of one typesetter share: which colours and formats the probe passed,
// and how many bytes of images the labels hold.
class SpriteBook {
public:
    explicit SpriteBook(const QRawFont& font) : font_(font) {}

    bool Matches(QImage::Format format, QRgb color);
    // True once the images hold as many bytes as the labels may take.
    bool Full() const;
    void Hold(qsizetype bytes) { bytes_ += bytes; }
    void Release(qsizetype bytes) { bytes_ -= bytes; }

private:
    struct Verdict {
        QImage::Format format;
        QRgb color;
        bool matches;
    };
    QRawFont font_;
    std::vector<Verdict> verdicts_;
    qsizetype bytes_ = 0;
};

// The image of one laid-out text, per colour, made the second time the text is drawn:
// a text drawn once (a value being dragged) is not worth an image.
class LabelSprite {
public:
    explicit LabelSprite(std::shared_ptr<SpriteBook> book) : book_(std::move(book)) {}
    ~LabelSprite();
    LabelSprite(const LabelSprite&) = delete;
    LabelSprite& operator=(const LabelSprite&) = delete;

    // Draws `run` in `color` with its baseline at `baseline` from the text's image, on a
    // painter whose SpriteSurface is `surface`. False when the glyphs must be drawn instead.
    bool Draw(QPainter& painter, QImage::Format surface, QPoint baseline, const QGlyphRun& run, const QColor& color);

private:
    struct Image {
        QRgb color;
        QImage pixels;
        QPoint offset;  // of the image's top-left corner from the baseline
    };
    const Image* Find(QRgb color) const;

    std::shared_ptr<SpriteBook> book_;
    std::vector<Image> images_;
    int drawings_ = 0;
    bool glyphsOnly_ = false;  // glyphs share pixels or reach beyond the image
};

// The image of `run` in `color` with `offset` from the baseline to its top-left corner;
// a null image when two glyphs put ink on one pixel or ink reaches the image's edge.
QImage TextImage(const QGlyphRun& run, const QColor& color, QPoint& offset);

}  // namespace vmd
