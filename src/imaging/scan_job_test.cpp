// A scan run against SANE's `test` backend: pages arrive on the calling thread, whose
// event loop keeps going while the worker reads.
#include "imaging/scan_job.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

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

// A device that stops answering once asked for a page: its read returns only when the
// test lets it go, cancel or not, as a driver stuck in a read does.
struct StuckDevice : PageSource {
    struct Control {
        std::mutex mutex;
        std::condition_variable released;
        bool free = false;
        std::atomic<bool> reading{false};
        std::atomic<bool> closed{false};
        void release() {
            std::lock_guard lock(mutex);
            free = true;
            released.notify_all();
        }
    };
    explicit StuckDevice(std::shared_ptr<Control> c) : control(std::move(c)) {}
    ~StuckDevice() override { control->closed = true; }
    bool feedsPages() const override { return false; }
    std::optional<QImage> readPage(const std::function<void(int)>&, const std::atomic<bool>&) override {
        control->reading = true;
        std::unique_lock lock(control->mutex);
        control->released.wait(lock, [this] { return control->free; });
        return QImage();
    }
    std::shared_ptr<Control> control;
};

// A device that sends nothing but stops when cancelled.
struct SilentDevice : PageSource {
    bool feedsPages() const override { return false; }
    std::optional<QImage> readPage(const std::function<void(int)>&, const std::atomic<bool>& cancel) override {
        while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return QImage();
    }
};

const QString kSilentNotice = QStringLiteral("スキャナからの応答を待っています. Esc キーで読込を中止できます.");
const QString kStoppingNotice = QStringLiteral("スキャナの停止を待っています.");
const QString kLeftBehindNotice = QStringLiteral("スキャナが応答しないため, 読込を打ち切りました.");

// Calls `f` on the calling thread's event loop once `ready` holds.
void WhenReady(std::function<bool()> ready, std::function<void()> f) {
    QTimer::singleShot(2, [ready, f] {
        if (ready()) f();
        else WhenReady(ready, f);
    });
}

// The window waits for a silent device, says so, and says nothing more once it stopped.
TEST(ScanJob, SilentDeviceIsReportedUntilTheRunEnds) {
    ScanJob job([] { return std::make_unique<SilentDevice>(); });
    job.setPatience({.silentAfter = std::chrono::milliseconds(20), .leaveAfter = std::chrono::seconds(30)});
    QStringList notices;
    WhenReady([&] { return notices.contains(kSilentNotice); }, [&] { job.cancel(); });
    const ScanJob::Outcome outcome =
        job.run([](const QImage&) {}, [](int) {}, [&](const QString& text) { notices << text; });
    EXPECT_EQ(outcome.status, ScanJob::Outcome::Cancelled);
    EXPECT_EQ(notices, QStringList({kSilentNotice, kStoppingNotice, QString()}));
}

// Cancelled, a device that never lets go is left behind: run() returns and says so, and
// no other run starts, nor opens a device, until the stuck one has ended.
TEST(ScanJob, DeviceThatNeverLetsGoIsLeftBehindAndHoldsBackTheNextRun) {
    const auto control = std::make_shared<StuckDevice::Control>();
    {
        ScanJob job([control] { return std::make_unique<StuckDevice>(control); });
        job.setPatience({.silentAfter = std::chrono::hours(1), .leaveAfter = std::chrono::milliseconds(50)});
        QStringList notices;
        WhenReady([&] { return control->reading.load(); }, [&] { job.cancel(); });
        const ScanJob::Outcome outcome =
            job.run([](const QImage&) {}, [](int) {}, [&](const QString& text) { notices << text; });
        EXPECT_EQ(outcome.status, ScanJob::Outcome::LeftBehind);
        EXPECT_EQ(outcome.pages, 0);
        EXPECT_EQ(notices, QStringList({kStoppingNotice, kLeftBehindNotice}));
        EXPECT_FALSE(control->closed);
    }
    const QString busy = ScanJob::WhyNoRun();
    EXPECT_FALSE(busy.isEmpty());

    bool opened = false;
    ScanJob next([&opened] {
        opened = true;
        return std::make_unique<SilentDevice>();
    });
    QStringList notices;
    const ScanJob::Outcome refused = next.run([](const QImage&) {}, [](int) {}, [&](const QString& t) { notices << t; });
    EXPECT_EQ(refused.status, ScanJob::Outcome::Failed);
    EXPECT_EQ(refused.error, busy);
    EXPECT_EQ(notices, QStringList{busy});
    EXPECT_FALSE(opened);

    control->release();
    EXPECT_TRUE(QTest::qWaitFor([] { return ScanJob::WhyNoRun().isEmpty(); }, 10000));
    EXPECT_TRUE(control->closed);
    TestScanners config;
    ScanJob again(QStringLiteral("test:0"), kSmallPage);
    EXPECT_EQ(Scan(again).outcome.status, ScanJob::Outcome::Done);
}

}  // namespace
}  // namespace vmd
