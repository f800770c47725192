// A scan run against SANE's `test` backend: pages arrive on the calling thread, whose
// event loop keeps going while the worker reads.
#include "imaging/scan_job.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "testsupport/test_scanners.h"

namespace vmd {
namespace {

// The test device waits this long after each 64 KiB it delivers: a page of 100 x 100 mm
// in colour at 72 dpi comes in four parts over a fifth of a second.
const QStringList kSlowDevice = {QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 50000")};
const ScanSettings kSmallPage{.widthMm = 100, .heightMm = 100, .source = {}};

struct ScanRecord {
    ScanJob::Outcome outcome;
    std::vector<QImage> pages;
    bool pagesOnCallingThread = true;
    int lastProgress = -1;
};

ScanRecord Scan(ScanJob& job, const std::function<void(const QImage&)>& extra = {}) {
    ScanRecord run;
    run.outcome = job.run(
        [&](const QImage& page) {
            run.pages.push_back(page);
            run.pagesOnCallingThread = run.pagesOnCallingThread && QThread::currentThread() == qApp->thread();
            if (extra) extra(page);
        },
        [&](int percent) { run.lastProgress = percent; });
    return run;
}

TEST(ScanJob, FlatbedGivesOnePageOnTheCallingThread) {
    TestScanners config;
    ScanJob job(QStringLiteral("test:0"), ScanSettings{});
    const ScanRecord run = Scan(job);
    EXPECT_EQ(run.outcome.status, ScanJob::Outcome::Done);
    EXPECT_EQ(run.outcome.pages, 1);
    ASSERT_EQ(run.pages.size(), 1u);
    EXPECT_EQ(run.pages[0].size(), QSize(595, 822));
    EXPECT_TRUE(run.pagesOnCallingThread);
    EXPECT_EQ(run.lastProgress, 100);
    EXPECT_TRUE(TestDeviceIsClosed());
}

TEST(ScanJob, FeederGivesEveryPage) {
    TestScanners config;
    ScanJob job(QStringLiteral("test:0"),
                ScanSettings{.widthMm = 20, .heightMm = 20, .source = QStringLiteral("Automatic Document Feeder")});
    const ScanRecord run = Scan(job);
    EXPECT_EQ(run.outcome.status, ScanJob::Outcome::Done);
    EXPECT_EQ(run.outcome.pages, 10);
    EXPECT_EQ(run.pages.size(), 10u);
}

TEST(ScanJob, FailuresAreReportedWithTheirReason) {
    const struct {
        QStringList config;
        QString device;
    } cases[] = {
        {{QStringLiteral("read-status-code \"SANE_STATUS_IO_ERROR\"")}, QStringLiteral("test:0")},
        {{}, QStringLiteral("test:9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.toStdString());
        if (!c.config.isEmpty() && kAddressSanitizerBuild) continue;  // a failing read: see test_scanners.h
        TestScanners config(c.config);
        ScanJob job(c.device, ScanSettings{});
        const ScanRecord run = Scan(job);
        EXPECT_EQ(run.outcome.status, ScanJob::Outcome::Failed);
        EXPECT_FALSE(run.outcome.error.isEmpty());
        EXPECT_TRUE(run.pages.empty());
        EXPECT_TRUE(TestDeviceIsClosed());
    }
}

// While the worker reads, the calling thread goes on with its events: its timer sees the
// page half read and cancels; the scan stops before a page is handed over, and the
// device is closed.
TEST(ScanJob, CallingThreadRunsItsEventsAndCancelsMidPage) {
    TestScanners config(kSlowDevice);
    ScanJob job(QStringLiteral("test:0"), kSmallPage);
    int progressAtCancel = -1;
    ScanRecord run;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (run.lastProgress >= 20 && progressAtCancel < 0) {
            progressAtCancel = run.lastProgress;
            job.cancel();
        }
    });
    timer.start(5);
    run.outcome = job.run([&](const QImage& page) { run.pages.push_back(page); },
                          [&](int percent) { run.lastProgress = percent; });
    EXPECT_EQ(run.outcome.status, ScanJob::Outcome::Cancelled);
    EXPECT_TRUE(run.pages.empty());
    EXPECT_GE(progressAtCancel, 20);
    EXPECT_LT(progressAtCancel, 100);
    EXPECT_TRUE(TestDeviceIsClosed());
}

TEST(ScanJob, ErrorWhileHandlingAPageLeavesRunAfterTheDeviceClosed) {
    TestScanners config;
    ScanJob job(QStringLiteral("test:0"),
                ScanSettings{.widthMm = 20, .heightMm = 20, .source = QStringLiteral("Automatic Document Feeder")});
    int pages = 0;
    EXPECT_THROW(Scan(job, [&](const QImage&) {
                     if (++pages == 2) throw std::runtime_error("disk full");
                 }),
                 std::runtime_error);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(TestDeviceIsClosed());
}

}  // namespace
}  // namespace vmd
