// The scanner layer against SANE's own `test` backend. This program runs without a Qt
// application, so that it can run with leak detection on.
#include "imaging/scanner_device.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>

#include "testsupport/test_scanners.h"

namespace vmd {
namespace {

const std::atomic<bool> kGoOn{false};

// Pixels across a length at a resolution, as the test backend counts them.
int PixelsOf(double mm, int dpi) { return static_cast<int>(mm / 25.4 * dpi); }

bool HasColour(const QImage& image) {
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue()) return true;
        }
    return false;
}

TEST(ListScanners, TheTestDevicesWithTheFirstOrTheOneOpenedLastAsDefault) {
    TestScanners config;
    ScannerList list = ListScanners();
    EXPECT_EQ(list.names, QStringList({"test:0", "test:1"}));
    EXPECT_EQ(list.defaultName, QStringLiteral("test:0"));
    { ScannerDevice opened(QStringLiteral("test:1")); }
    EXPECT_EQ(ListScanners().defaultName, QStringLiteral("test:1"));
    { ScannerDevice opened(QStringLiteral("test:0")); }
    EXPECT_EQ(ListScanners().defaultName, QStringLiteral("test:0"));
}

TEST(ListScanners, NoBackendGivesNoDevicesAndNoDefault) {
    TestScanners config({}, false);
    const ScannerList list = ListScanners();
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_TRUE(list.defaultName.isEmpty());
}

TEST(ScannerDevice, UnknownDeviceIsAnError) {
    TestScanners config;
    EXPECT_THROW(ScannerDevice(QStringLiteral("test:7")), ScannerError);
    EXPECT_THROW(ScannerDevice(QStringLiteral("nosuchbackend:0")), ScannerError);
}

// The devices start in grey at 50 dpi with a smaller area; the program's settings turn
// that into a colour page of 210 x 290 mm at 72 dpi, with its gamma in the device's table.
TEST(ScannerDevice, SettingsGiveAColourPageOfTheRequestedArea) {
    TestScanners config;
    ScannerDevice device(QStringLiteral("test:0"));
    device.apply(ScanSettings{});
    EXPECT_EQ(device.option(QStringLiteral("mode")).toString(), QStringLiteral("Color"));
    EXPECT_DOUBLE_EQ(device.option(QStringLiteral("resolution")).toDouble(), 72.0);
    EXPECT_DOUBLE_EQ(device.option(QStringLiteral("br-x")).toDouble(), 210.0);
    EXPECT_DOUBLE_EQ(device.option(QStringLiteral("br-y")).toDouble(), 290.0);
    const QVariantList gamma = device.option(QStringLiteral("gamma-table")).toList();
    ASSERT_GT(gamma.size(), 4);
    const qsizetype quarter = gamma.size() / 4, top = gamma.size() - 1;
    EXPECT_EQ(gamma[0].toInt(), 0);
    EXPECT_EQ(gamma[quarter].toInt(), std::lround(255 * std::pow(double(quarter) / top, 1 / 2.2)));
    EXPECT_EQ(gamma[top].toInt(), 255);
    EXPECT_FALSE(device.feedsPages());

    int last = -1;
    const auto page = device.readPage([&](int p) { last = p; }, kGoOn);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width(), PixelsOf(210, 72));
    EXPECT_EQ(page->height(), PixelsOf(290, 72));
    EXPECT_TRUE(HasColour(*page));
    EXPECT_EQ(last, 100);
}

TEST(ScannerDevice, AreaIsHeldToTheBed) {
    TestScanners config({QStringLiteral("geometry_max 200.0")});
    ScannerDevice device(QStringLiteral("test:0"));
    device.apply(ScanSettings{});
    const auto page = device.readPage({}, kGoOn);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width(), PixelsOf(200, 72));
    EXPECT_EQ(page->height(), PixelsOf(200, 72));
}

// Every layout a device may send comes out as the same picture: black stays black and
// white stays white.
TEST(ScannerDevice, EveryFrameLayoutGivesThePicture) {
    const struct {
        const char* mode;
        int depth;
        bool threePass;
        bool handScanner;
    } layouts[] = {
        {"Color", 8, false, false}, {"Color", 16, false, false}, {"Color", 1, false, false},
        {"Color", 8, true, false},  {"Gray", 8, false, false},   {"Gray", 16, false, false},
        {"Gray", 1, false, false},  {"Gray", 8, false, true},
    };
    for (const auto& l : layouts) {
        for (const char* picture : {"Solid black", "Solid white"}) {
            SCOPED_TRACE(testing::Message() << l.mode << " " << l.depth << " three-pass " << l.threePass << " hand "
                                            << l.handScanner << " " << picture);
            TestScanners config;
            ScannerDevice device(QStringLiteral("test:0"));
            device.apply(ScanSettings{.widthMm = 30, .heightMm = 20, .source = {}});
            ASSERT_TRUE(device.setOption(QStringLiteral("mode"), QLatin1String(l.mode)));
            ASSERT_TRUE(device.setOption(QStringLiteral("depth"), l.depth));
            if (l.threePass) {
                ASSERT_TRUE(device.setOption(QStringLiteral("three-pass"), true));
            }
            if (l.handScanner) {
                ASSERT_TRUE(device.setOption(QStringLiteral("hand-scanner"), true));
            }
            ASSERT_TRUE(device.setOption(QStringLiteral("test-picture"), QLatin1String(picture)));
            const auto page = device.readPage({}, kGoOn);
            ASSERT_TRUE(page.has_value());
            ASSERT_FALSE(page->isNull());
            if (!l.handScanner) {
                EXPECT_EQ(page->width(), PixelsOf(30, 72));
            }
            EXPECT_GT(page->height(), 0);
            const QColor expected = QLatin1String(picture) == QLatin1String("Solid black") ? Qt::black : Qt::white;
            EXPECT_EQ(page->pixelColor(0, 0), expected);
            EXPECT_EQ(page->pixelColor(page->width() - 1, page->height() - 1), expected);
        }
    }
}

TEST(ScannerDevice, FeederDeliversPagesUntilItRunsDry) {
    TestScanners config;
    ScannerDevice device(QStringLiteral("test:0"));
    device.apply(ScanSettings{.widthMm = 20, .heightMm = 20, .source = QStringLiteral("Automatic Document Feeder")});
    EXPECT_TRUE(device.feedsPages());
    int pages = 0;
    while (const auto page = device.readPage({}, kGoOn)) {
        ASSERT_FALSE(page->isNull());
        ASSERT_LT(++pages, 100);
    }
    EXPECT_EQ(pages, 10);
}

TEST(ScannerDevice, DeviceFailingWhileReadingIsAnError) {
    TestScanners config({QStringLiteral("read-status-code \"SANE_STATUS_IO_ERROR\"")});
    ScannerDevice device(QStringLiteral("test:0"));
    device.apply(ScanSettings{});
    EXPECT_THROW(device.readPage({}, kGoOn), ScannerError);
}

// Cancelling half-way gives no page; the device is closed after it, so it opens again.
// The test device pauses after each 64 KiB, so the cancel comes while its reader thread
// is still writing the page (see sane_reader_left_to_end.cpp).
TEST(ScannerDevice, CancelWhileReadingStopsWithoutAPage) {
    TestScanners config({QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 20000")});
    {
        ScannerDevice device(QStringLiteral("test:0"));
        device.apply(ScanSettings{});
        std::atomic<bool> cancel{false};
        int last = 0;
        const auto page = device.readPage(
            [&](int p) {
                last = p;
                if (p >= 30) cancel = true;
            },
            cancel);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->isNull());
        EXPECT_LT(last, 100);
    }
    EXPECT_NO_THROW(ScannerDevice(QStringLiteral("test:0")));
}

// Run this test alone with leak detection on (README) to see that nothing stays behind.
TEST(ScannerDevice, OpenAndClose100Times) {
    TestScanners config;
    for (int i = 0; i < 100; ++i) {
        ScannerDevice device(QStringLiteral("test:0"));
        ASSERT_TRUE(device.setOption(QStringLiteral("resolution"), 72));
    }
    ScannerDevice again(QStringLiteral("test:0"));
    EXPECT_TRUE(again.option(QStringLiteral("mode")).isValid());
}

}  // namespace
}  // namespace vmd
