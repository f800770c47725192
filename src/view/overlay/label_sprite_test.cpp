// A label drawn from the image of its text must give the very pixels its glyphs give, and
// the image must be used only where it does.
#include "view/overlay/label_sprite.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "view/overlay/label_typesetter.h"
#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using namespace overlay_test;

// Grain, so that a blend that rounds differently shows.
QImage Grain(QSize size = QSize(240, 80), QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    // The fixed seed makes every call with the same size and format return the same picture, so
    // layers painted separately can be compared pixel by pixel.
    std::mt19937 rng(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(rng() % 256, rng() % 256, rng() % 256));
    return image;
}

// Draws as the replay does: from the text's image when it may, else from its glyphs. True
// when from the image.
bool DrawText(QPainter& p, const LaidText& laid, QPoint baseline, const QColor& color) {
    // Draw paints nothing when it returns false, so the glyphs below never land on top of an
    // image.
    if (laid.sprite->Draw(p, SpriteSurface(p), baseline, *laid.run, color)) return true;
    p.setPen(color);
    p.drawGlyphRun(baseline, *laid.run);
    return false;
}

struct Case {
    const char* what;
    QString text;
    QColor color;
    QPoint baseline;
    QRect clip;  // empty: none
    // True demands the image from the second drawing on. False leaves the way of drawing open, and
    // only the pixels are checked.
    bool fromImage;
};

// Each text is drawn once from its glyphs as the reference, then three times through DrawText on
// fresh copies of the same grain. The first drawing is below the sprite's threshold of two, the
// second makes the image and the third finds it again, so both a new and a kept image are compared
// with the glyphs.
TEST(LabelSprite, TheImageGivesTheGlyphsPixels) {
    const QColor green(0, 128, 0), red(255, 0, 0);
    const Case cases[] = {
        {"a length", QStringLiteral("1,234"), green, {20, 30}, {}, true},
        {"a chain's total", QStringLiteral("2,500(7,125)"), green, {20, 30}, {}, true},
        {"an area with its slant", QStringLiteral(u"10.295㎡(12,345) V30ﾟ H15ﾟ"), red, {5, 50}, {}, true},
        {"a name", QStringLiteral(u"外壁"), red, {30, 40}, {}, true},
        {"cut by a clip through the text", QStringLiteral(u"10.295㎡(12,345)"), red, {20, 40}, {0, 0, 61, 36}, true},
        {"the layer's left and top edges", QStringLiteral("98,765"), green, {-9, 6}, {}, true},
        {"the layer's right and bottom edges", QStringLiteral("98,765"), green, {215, 82}, {}, true},
        // Drawn from the image only where the probe finds the same pixels.
        {"a translucent colour", QStringLiteral("1,234"), QColor(0, 0, 255, 128), {20, 30}, {}, false},
    };
    QImage device(1, 1, QImage::Format_RGB32);
    for (const Case& c : cases) {
        // A typesetter per case gives each text a sprite that has not been drawn yet; an earlier
        // drawing would break the expectation for drawing 1.
        LabelTypesetter typesetter(LabelFont(), &device, true);
        const LaidText laid = typesetter.Lay(c.text);
        // An assertion that stops the test, because the run and the sprite are dereferenced below.
        ASSERT_TRUE(laid.glyphs() && laid.sprite) << c.what;
        QImage glyphs = Grain();
        QPainter g(&glyphs);
        if (!c.clip.isEmpty()) g.setClipRect(c.clip);
        g.setPen(c.color);
        g.drawGlyphRun(c.baseline, *laid.run);
        g.end();
        for (int drawing = 1; drawing <= 3; ++drawing) {
            QImage layer = Grain();
            QPainter p(&layer);
            // The same clip as for the reference, or the pixels outside it would differ whatever
            // the sprite does.
            if (!c.clip.isEmpty()) p.setClipRect(c.clip);
            const bool fromImage = DrawText(p, laid, c.baseline, c.color);
            // The painter has to be finished before its image is compared.
            p.end();
            if (drawing == 1) {
                EXPECT_FALSE(fromImage) << c.what << ": a text drawn once keeps its glyphs";
            } else if (c.fromImage) {
                EXPECT_TRUE(fromImage) << c.what << ", drawing " << drawing;
            }
            EXPECT_EQ(layer, glyphs) << c.what << ", drawing " << drawing;
        }
    }
}

// The picture view's layer is a pixmap.
TEST(LabelSprite, APixmapLayerGetsTheGlyphsPixelsToo) {
    // This one-pixel image only serves the typesetter as its device; nothing is painted on it.
    QImage device(1, 1, QImage::Format_RGB32);
    LabelTypesetter typesetter(LabelFont(), &device, true);
    const LaidText laid = typesetter.Lay(QStringLiteral(u"10.295㎡(12,345)"));
    const QColor green(0, 128, 0);
    QPixmap glyphs = QPixmap::fromImage(Grain());
    QPainter g(&glyphs);
    g.setPen(green);
    g.drawGlyphRun({12, 40}, *laid.run);
    g.end();
    for (int drawing = 1; drawing <= 2; ++drawing) {
        QPixmap layer = QPixmap::fromImage(Grain());
        QPainter p(&layer);
        const bool fromImage = DrawText(p, laid, {12, 40}, green);
        p.end();
        // Checks both ways at once: glyphs for the first drawing, the image for the second.
        // Without this, equal pixels could come from glyphs alone.
        EXPECT_EQ(fromImage, drawing == 2);
        // Pixmaps cannot be compared directly, so both are converted to images first.
        EXPECT_EQ(layer.toImage(), glyphs.toImage()) << "drawing " << drawing;
    }
}

// Two glyphs blending into one pixel one after the other round differently from one image
// of both: such a text keeps its glyphs.
TEST(LabelSprite, GlyphsSharingAPixelKeepTheirGlyphs) {
    QImage device(1, 1, QImage::Format_RGB32);
    LabelTypesetter typesetter(LabelFont(), &device, true);
    const LaidText laid = typesetter.Lay(QStringLiteral("88"));
    // A copy whose positions are changed below; the run as laid out stays untouched for the
    // opposite check.
    QGlyphRun run = *laid.run;
    QList<QPointF> positions = run.positions();
    // Puts the second 8 only 1.5 pixels to the right of the first, less than the digit's width, so
    // their strokes cross.
    positions[1] = positions[0] + QPointF(1.5, 0);
    run.setPositions(positions);
    QPoint offset;
    EXPECT_TRUE(TextImage(run, Qt::red, offset).isNull());
    EXPECT_FALSE(TextImage(*laid.run, Qt::red, offset).isNull()) << "the glyphs as laid out stand apart";

    // A sprite of its own, with an empty book and no drawings counted, since the sprite of the
    // laid-out text belongs to the unchanged positions.
    LabelSprite sprite(std::make_shared<SpriteBook>(run.rawFont()));
    // The first drawing is refused by the count alone. Only the second can get as far as
    // TextImage, whose null image makes the sprite keep to glyphs from then on.
    for (int drawing = 1; drawing <= 2; ++drawing) {
        QImage layer = Grain();
        QPainter p(&layer);
        EXPECT_FALSE(sprite.Draw(p, SpriteSurface(p), {20, 30}, run, Qt::red)) << "drawing " << drawing;
    }
}

// The refused rows each depart from an accepted surface in one respect, so a failure points to the
// condition in SpriteSurface that let it through. No text is drawn here.
TEST(LabelSprite, OnlyUntransformedOpaqueRasterLayersTakeImages) {
    QImage rgb32(50, 50, QImage::Format_RGB32), argb(50, 50, QImage::Format_ARGB32_Premultiplied),
        rgb16(50, 50, QImage::Format_RGB16), hiDpi(100, 100, QImage::Format_RGB32);
    hiDpi.setDevicePixelRatio(2);
    QPixmap pixmap(50, 50);
    QPicture picture;
    // Declared before the PDF writer and therefore destroyed after it, so the writer is done with
    // its file when the directory is removed.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("labels.pdf")));
    struct Surface {
        const char* what;
        QPaintDevice* device;
        // Applied once the painter is open, since these are settings of the painter and not of the
        // device.
        std::function<void(QPainter&)> set;
        bool takes;
    };
    const Surface surfaces[] = {
        {"an RGB32 image", &rgb32, [](QPainter&) {}, true},
        {"a premultiplied ARGB image", &argb, [](QPainter&) {}, true},
        {"a pixmap", &pixmap, [](QPainter&) {}, true},
        {"moved by whole pixels", &rgb32, [](QPainter& p) { p.translate(3, -2); }, true},
        {"moved by half a pixel", &rgb32, [](QPainter& p) { p.translate(0.5, 0); }, false},
        {"scaled", &rgb32, [](QPainter& p) { p.scale(2, 2); }, false},
        {"a device pixel ratio of 2", &hiDpi, [](QPainter&) {}, false},
        {"translucent", &rgb32, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"another composition", &rgb32, [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); }, false},
        {"texts without antialiasing", &rgb32, [](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, false); }, false},
        {"16 bits", &rgb16, [](QPainter&) {}, false},
        {"a recorded picture", &picture, [](QPainter&) {}, false},
        {"a PDF", &pdf, [](QPainter&) {}, false},
    };
    for (const Surface& s : surfaces) {
        // A new painter for each row starts from default settings, so the rows sharing one image
        // do not inherit each other's. A shift of (3, -2) equals its rounded value and passes; 0.5
        // rounds to 1 and is refused.
        QPainter p(s.device);
        s.set(p);
        // Only whether a format is reported gets checked, not which of the two accepted formats it
        // is.
        EXPECT_EQ(SpriteSurface(p) != QImage::Format_Invalid, s.takes) << s.what;
    }
}

}  // namespace
}  // namespace vmd
