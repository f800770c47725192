#include "imaging/effect.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "geometry/error_trail.h"

namespace vmd {
namespace {

// Colour ramps, hard edges and a few specks: every filter has something to change.
QImage Scene(int width = 48, int height = 36) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = 40 + 170 * x / width;
            const int g = (x / 8 + y / 8) % 2 ? 200 : 60;
            const int b = 30 + 150 * y / height;
            image.setPixel(x, y, qRgb(r, g, b));
        }
    for (int i = 0; i < 12; ++i) image.setPixel(int(random() % width), int(random() % height), qRgb(255, 255, 255));
    return image;
}

Picture Apply(const QImage& image, const TEffectSettings& s) { return Effect(Picture(image), s); }

// Mean absolute difference per colour value between two pictures of one size.
double MeanChange(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Mean spread between the largest and the smallest channel: how vivid the colours are.
double Vividness(const QImage& a) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            sum += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
        }
    return sum / (a.width() * a.height());
}

bool AllOpaque(const QImage& a) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) != 255) return false;
    return true;
}

TEST(Effect, NeutralSettingsGiveThePictureAsLoaded) {
    const QImage scene = Scene();
    const Picture loaded(scene);
    const Picture shown = Effect(loaded, TEffectSettings{});
    EXPECT_EQ(shown.image(), scene);
    // Nothing was copied: the shown picture shares the loaded pixels.
    EXPECT_EQ(shown.image().constBits(), loaded.image().constBits());
    EXPECT_TRUE(Effect(Picture(), TEffectSettings{.Rotate = 1}).isNull());
}

TEST(Effect, TheLoadedPictureIsNeverWritten) {
    const QImage scene = Scene();
    const Picture loaded(scene);
    // In-place steps alone: the first of them must still write elsewhere.
    const TEffectSettings s{.Chroma = 50, .RGBLevel = 30, .RevBlue = 1};
    const Picture shown = Effect(loaded, s);
    EXPECT_NE(shown.image(), scene);
    EXPECT_EQ(loaded.image(), Scene());
}

// Clockwise on screen for +90: the top-left pixel goes to the top right.
TEST(Effect, QuarterTurnsSwapTheSidesAndMoveEveryPixel) {
    QImage wide(4000, 3000, QImage::Format_RGB32);
    wide.fill(qRgb(90, 90, 90));
    wide.setPixel(0, 0, qRgb(255, 0, 0));        // top left
    wide.setPixel(3999, 0, qRgb(0, 255, 0));     // top right
    wide.setPixel(0, 2999, qRgb(0, 0, 255));     // bottom left
    const Picture plus = Apply(wide, {.Rotate = 1});
    ASSERT_EQ(plus.width(), 3000);
    ASSERT_EQ(plus.height(), 4000);
    EXPECT_EQ(plus.image().pixel(2999, 0), qRgb(255, 0, 0));
    EXPECT_EQ(plus.image().pixel(2999, 3999), qRgb(0, 255, 0));
    EXPECT_EQ(plus.image().pixel(0, 0), qRgb(0, 0, 255));
    const Picture minus = Apply(wide, {.Rotate = 2});
    ASSERT_EQ(minus.width(), 3000);
    EXPECT_EQ(minus.image().pixel(0, 3999), qRgb(255, 0, 0));
    EXPECT_EQ(minus.image().pixel(0, 0), qRgb(0, 255, 0));

    // Every pixel of the turned picture comes from the picture: the white background
    // of the turn has no place to show.
    const QImage& turned = plus.image();
    bool white = false;
    for (int y = 0; y < turned.height() && !white; y += 7)
        for (int x = 0; x < turned.width(); x += 7) white = white || turned.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_FALSE(white);

    // -90, then +90 on the result, is the picture again.
    EXPECT_EQ(Effect(minus, {.Rotate = 1}).image(), wide);
}

TEST(Effect, ExtremesGiveGreyBlackWhite) {
    const QImage scene = Scene();
    const QImage grey = Apply(scene, {.Chroma = -100}).image();
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    EXPECT_EQ(Apply(scene, {.RGBLevel = -255}).image(), [&] {
        QImage black(scene.size(), QImage::Format_RGB32);
        black.fill(qRgb(0, 0, 0));
        return black;
    }());
    const QImage white = Apply(scene, {.RGBLevel = 255}).image();
    EXPECT_EQ(white.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(white.pixel(40, 30), qRgb(255, 255, 255));
}

TEST(Effect, EveryExtremeKeepsSizeAndOpaquePixels) {
    const QImage scene = Scene();
    const TEffectSettings cases[] = {
        {.Noise = 1}, {.Noise = 255}, {.Sharp = 1}, {.Sharp = 100}, {.Chroma = -100}, {.Chroma = 1000},
        {.RGBLevel = -255}, {.RGBLevel = 255},
        {.Rotate = 2, .Noise = 255, .Sharp = 100, .Chroma = 1000, .RGBLevel = 255, .RevRed = 1, .RevGreen = 1, .RevBlue = 1},
    };
    for (const TEffectSettings& s : cases) {
        SCOPED_TRACE(testing::Message() << s.Rotate << " " << s.Noise << " " << s.Sharp << " " << s.Chroma << " "
                                        << s.RGBLevel);
        const QImage out = Apply(scene, s).image();
        EXPECT_EQ(out.format(), QImage::Format_RGB32);
        EXPECT_EQ(out.size(), s.Rotate ? scene.size().transposed() : scene.size());
        EXPECT_TRUE(AllOpaque(out));
    }
}

// The strongest saturation keeps each pixel's hue and luma: the channels stay on the line
// from the pixel's grey through its colour, and one of them reaches the end of the range.
TEST(Effect, SaturationKeepsHueAndLuma) {
    struct Case {
        QRgb in;
    } cases[] = {{qRgb(120, 100, 90)}, {qRgb(30, 60, 200)}, {qRgb(200, 180, 20)}, {qRgb(128, 128, 128)}};
    for (const Case& c : cases) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, c.in);
        const QRgb out = Apply(one, {.Chroma = 1000}).image().pixel(0, 0);
        const auto luma = [](QRgb p) { return double((29 * qBlue(p) + 150 * qGreen(p) + 77 * qRed(p) + 128) / 256); };
        const double y = luma(c.in);
        EXPECT_NEAR(luma(out), y, 1.0);
        const double dr = qRed(c.in) - y, dg = qGreen(c.in) - y, db = qBlue(c.in) - y;
        const double scale = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
        if (scale < 0.5) {
            EXPECT_EQ(out, c.in);  // a grey pixel has no colour to strengthen
            continue;
        }
        const double f = [&] {  // the factor the pixel was given, from its largest distance
            if (std::abs(dr) == scale) return (qRed(out) - y) / dr;
            if (std::abs(dg) == scale) return (qGreen(out) - y) / dg;
            return (qBlue(out) - y) / db;
        }();
        EXPECT_GT(f, 1.1);
        EXPECT_NEAR(qRed(out), y + f * dr, 1.0);
        EXPECT_NEAR(qGreen(out), y + f * dg, 1.0);
        EXPECT_NEAR(qBlue(out), y + f * db, 1.0);
        const int lo = std::min({qRed(out), qGreen(out), qBlue(out)});
        const int hi = std::max({qRed(out), qGreen(out), qBlue(out)});
        EXPECT_TRUE(lo <= 1 || hi >= 254) << lo << " " << hi;
    }
}

TEST(Effect, EachInversionFlipsOnlyItsChannel) {
    const QRgb in = qRgb(10, 120, 250);
    struct Case {
        uint8_t red, green, blue;
        QRgb out;
    } cases[] = {
        {1, 0, 0, qRgb(245, 120, 250)},
        {0, 1, 0, qRgb(10, 135, 250)},
        {0, 0, 1, qRgb(10, 120, 5)},
        {1, 1, 1, qRgb(245, 135, 5)},
    };
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, in);
    for (const Case& c : cases) {
        const QRgb out = Apply(one, {.RevRed = c.red, .RevGreen = c.green, .RevBlue = c.blue}).image().pixel(0, 0);
        EXPECT_EQ(out, c.out) << int(c.red) << int(c.green) << int(c.blue);
    }
}

// The steps run in a fixed order; these pairs give another picture in any other order.
TEST(Effect, StepsRunInTheirOrder) {
    struct Case {
        const char* what;
        QRgb in;
        TEffectSettings s;
        QRgb out;
    } cases[] = {
        // brightness, then inversion: 255 - (50 + 100); the other way round gives 255
        {"brightness before inversion", qRgb(50, 0, 0), {.RGBLevel = 100, .RevRed = 1}, qRgb(105, 100, 100)},
        // grey first (Y = 82), then +50 on every channel; brightness first would clip red
        // and give the grey 119
        {"saturation before brightness", qRgb(250, 10, 10), {.Chroma = -100, .RGBLevel = 50}, qRgb(132, 132, 132)},
    };
    for (const Case& c : cases) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, c.in);
        EXPECT_EQ(Apply(one, c.s).image().pixel(0, 0), c.out) << c.what;
    }
    // The turn comes first: the speck removal works on the turned picture, the result is
    // the same as removing it first only because both are done on the whole picture.
    const QImage scene = Scene();
    EXPECT_EQ(Apply(scene, {.Rotate = 1, .Noise = 200}).image(),
              Effect(Apply(scene, {.Rotate = 1}), {.Noise = 200}).image());
}

// A lone speck goes once its difference from the neighbourhood reaches 256 - Noise.
TEST(Effect, NoiseRemovalTakesSpecksByTheirContrast) {
    struct Case {
        int background, speck, noise;
        bool removed;
    } cases[] = {
        {0, 255, 1, true},    {128, 255, 1, false},  {128, 255, 128, false},
        {128, 255, 129, true}, {128, 130, 253, false}, {128, 130, 254, true},
    };
    for (const Case& c : cases) {
        QImage image(9, 9, QImage::Format_RGB32);
        image.fill(qRgb(c.background, c.background, c.background));
        image.setPixel(4, 4, qRgb(c.speck, c.speck, c.speck));
        const QRgb out = Apply(image, {.Noise = c.noise}).image().pixel(4, 4);
        EXPECT_EQ(qRed(out), c.removed ? c.background : c.speck) << c.background << " " << c.speck << " " << c.noise;
    }
}

cv::Mat View(const QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

QImage Grain(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
    return image;
}

// At its strongest the speck removal is the plain 3 x 3 median, as OpenCV computes it,
// on pictures of every width the row loop treats differently.
TEST(Effect, StrongestNoiseRemovalIsTheThreeByThreeMedian) {
    for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(2, 3), QSize(5, 4), QSize(37, 9), QSize(64, 33)}) {
        const QImage grain = Grain(size.width(), size.height(), unsigned(size.width() * 100 + size.height()));
        cv::Mat median;
        cv::medianBlur(View(grain), median, 3);
        const QImage out = Apply(grain, {.Noise = 255}).image();
        EXPECT_EQ(cv::norm(View(out), median, cv::NORM_INF), 0) << size.width() << "x" << size.height();
    }
}

// A pixel's new colour depends on the pixel alone, wherever it lies in a row.
TEST(Effect, SaturationOfAPixelDoesNotDependOnItsPlace) {
    const QImage grain = Grain(37, 3, 11);
    for (int chroma : {-100, -35, 60, 1000}) {
        const QImage whole = Apply(grain, {.Chroma = chroma}).image();
        for (int y = 0; y < grain.height(); ++y)
            for (int x = 0; x < grain.width(); ++x) {
                QImage one(1, 1, QImage::Format_RGB32);
                one.setPixel(0, 0, grain.pixel(x, y));
                ASSERT_EQ(Apply(one, {.Chroma = chroma}).image().pixel(0, 0), whole.pixel(x, y))
                    << chroma << " at " << x << "," << y;
            }
    }
}

// The picture being replaced lends its memory when nothing else holds it, and is left
// alone when something does.
TEST(Effect, ThePictureReplacedLendsItsMemoryOnlyWhenFree) {
    const Picture loaded(Scene());
    const TEffectSettings s{.Sharp = 40, .RGBLevel = 10};
    const QImage wanted = Effect(loaded, s).image();

    Picture shown = Effect(loaded, {.RGBLevel = 5});
    const uchar* memory = shown.image().constBits();
    const Picture again = Effect(loaded, s, {}, std::move(shown));
    EXPECT_EQ(again.image(), wanted);
    EXPECT_EQ(again.image().constBits(), memory);

    Picture held = Effect(loaded, {.RGBLevel = 5});
    const QImage before = held.image().copy();
    const Picture elsewhere = held;  // someone else still shows it
    EXPECT_EQ(Effect(loaded, s, {}, std::move(held)).image(), wanted);
    EXPECT_EQ(elsewhere.image(), before);
}

// Each control changes the picture more, never less, as its value moves away from neutral.
TEST(Effect, EachControlActsMoreAsItsValueGrows) {
    const QImage scene = Scene();
    struct Control {
        const char* name;
        std::vector<int> values;
        std::function<TEffectSettings(int)> settings;
        std::function<double(const QImage&)> measure;
    };
    const auto change = [&](const QImage& out) { return MeanChange(scene, out); };
    const Control controls[] = {
        {"noise", {1, 60, 129, 200, 255}, [](int v) { return TEffectSettings{.Noise = v}; }, change},
        {"sharp", {1, 10, 40, 70, 100}, [](int v) { return TEffectSettings{.Sharp = v}; }, change},
        {"chroma", {-100, -50, 0, 100, 400, 1000}, [](int v) { return TEffectSettings{.Chroma = v}; }, Vividness},
        {"brighter", {1, 40, 128, 255}, [](int v) { return TEffectSettings{.RGBLevel = v}; }, change},
        {"darker", {-1, -40, -128, -255}, [](int v) { return TEffectSettings{.RGBLevel = v}; }, change},
    };
    for (const Control& c : controls) {
        std::vector<double> m;
        for (int v : c.values) m.push_back(c.measure(Apply(scene, c.settings(v)).image()));
        for (size_t i = 1; i < m.size(); ++i) EXPECT_GE(m[i], m[i - 1]) << c.name << " at " << c.values[i];
        EXPECT_GT(m.back(), m.front()) << c.name;
    }
}

TEST(Effect, ProgressRisesOncePerStepAndEndsAtZero) {
    std::vector<int> heard;
    const TEffectSettings s{.Rotate = 1, .Sharp = 20, .RevGreen = 1};
    Effect(Picture(Scene()), s, [&](int p) { heard.push_back(p); });
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 100), 3);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 0);
}

// A step that fails names itself on the trail and the error passes on unchanged.
TEST(Effect, AFailingStepIsNamedOnTheErrorTrail) {
    struct Case {
        TEffectSettings s;
        int failingReport;  // the report (counted from 1) that throws
        const char* entry;
    } cases[] = {
        {{.Rotate = 1}, 1, "Effect  [process = 1]"},
        {{.Rotate = 1}, 2, "Effect  [process = 2]"},
        {{.Chroma = 10, .RevBlue = 1}, 5, "Effect  [process = 7]"},
    };
    for (const Case& c : cases) {
        ErrorTrail::instance().clearForTest();
        int reports = 0;
        const auto progress = [&](int) {
            if (++reports == c.failingReport) throw std::runtime_error("stopped");
        };
        EXPECT_THROW(Effect(Picture(Scene()), c.s, progress), std::runtime_error);
        ASSERT_EQ(ErrorTrail::instance().lines().size(), 1u);
        EXPECT_EQ(ErrorTrail::instance().lines()[0], c.entry);
    }
    ErrorTrail::instance().clearForTest();
}

}  // namespace
}  // namespace vmd
