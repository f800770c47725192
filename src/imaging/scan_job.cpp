#include "imaging/scan_job.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "imaging/scanner_device.h"

namespace vmd {

namespace {

const char* const kSilent = "スキャナからの応答を待っています. Esc キーで読込を中止できます.";
const char* const kStopping = "スキャナの停止を待っています.";
const char* const kLeftBehind = "スキャナが応答しないため, 読込を打ち切りました.";
const char* const kStillBusy =
    "前回の読込でスキャナがまだ応答していません. スキャナの電源と接続を確かめてから, もう一度お試しください.";

// Workers left behind whose device has not ended yet.
std::atomic<int> gLeftBehind{0};

}  // namespace

// What the worker and the calling thread share; the worker keeps it alive when it is left
// behind, so it never touches the ScanJob or run()'s frame except through `receiver`.
struct ScanJob::Shared {
    Opener open;
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable changed;  // a page taken, a cancel, the worker's end
    bool pageTaken = true;
    bool finished = false;    // the worker has closed the device and ended
    bool leftBehind = false;  // run() returned without it
    QObject* receiver = nullptr;  // run()'s, while run() waits for the worker
    Outcome outcome;              // the worker's, once finished

    // Runs `f` on run()'s thread while run() waits; false when run() has returned.
    bool post(std::function<void()> f) {
        std::lock_guard lock(mutex);
        if (!receiver) return false;
        QMetaObject::invokeMethod(receiver, std::move(f), Qt::QueuedConnection);
        return true;
    }
};

ScanJob::ScanJob(QString device, ScanSettings settings)
    : ScanJob([device = std::move(device), settings = std::move(settings)]() -> std::unique_ptr<PageSource> {
          auto scanner = std::make_unique<ScannerDevice>(device);
          scanner->apply(settings);
          return scanner;
      }) {}

ScanJob::ScanJob(Opener open) : shared_(std::make_shared<Shared>()) { shared_->open = std::move(open); }

ScanJob::~ScanJob() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

void ScanJob::cancel() {
    shared_->cancel = true;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->changed.notify_all();
    }
    shared_->post([this] {
        if (onCancel_) onCancel_();
    });
}

QString ScanJob::WhyNoRun() { return gLeftBehind > 0 ? QString::fromUtf8(kStillBusy) : QString(); }

ScanJob::Outcome ScanJob::run(const std::function<void(const QImage&)>& onPage, const std::function<void(int)>& progress,
                              const std::function<void(const QString&)>& notice) {
    bool noticed = false;
    const auto say = [&](const char* text) {
        noticed = true;
        if (notice) notice(QString::fromUtf8(text));
    };
    if (!WhyNoRun().isEmpty()) {
        say(kStillBusy);
        return Outcome{Outcome::Failed, 0, QString::fromUtf8(kStillBusy)};
    }

    QEventLoop loop;
    QTimer silence;  // restarted by every sign of the device
    silence.setSingleShot(true);
    silence.setInterval(patience_.silentAfter);
    QObject::connect(&silence, &QTimer::timeout, [&] {
        if (!shared_->cancel) say(kSilent);
    });
    QTimer leave;  // started by a cancel
    leave.setSingleShot(true);
    leave.setInterval(patience_.leaveAfter);
    bool gaveUp = false;
    QObject::connect(&leave, &QTimer::timeout, [&] {
        gaveUp = true;
        loop.quit();
    });
    // Made after the loop and the timers, so gone before them: a message of the worker
    // still on its way is dropped with it.
    QObject receiver;

    onPage_ = [&](const QImage& page) {
        silence.stop();  // the save dialog is ours, not the device's
        onPage(page);
        silence.start();
    };
    onCancel_ = [&] {
        silence.stop();
        if (leave.isActive() || gaveUp) return;
        say(kStopping);
        leave.start();
    };
    onFinished_ = [&] { loop.quit(); };
    pageError_ = nullptr;
    pagesTaken_ = 0;
    const auto heard = [this, &silence, progress](int percent) {
        if (!shared_->cancel) silence.start();
        if (progress) progress(percent);
    };
    {
        std::lock_guard lock(shared_->mutex);
        shared_->receiver = &receiver;
    }
    silence.start();
    if (shared_->cancel) onCancel_();
    worker_ = std::thread(&ScanJob::Work, shared_, this, heard);
    loop.exec();

    // The loop also ends when the whole program is asked to quit; the scan stops then,
    // and the device gets the same time to let go.
    cancel();
    bool finished = false;
    {
        std::unique_lock lock(shared_->mutex);
        finished = shared_->changed.wait_for(lock, gaveUp ? std::chrono::milliseconds(0) : patience_.leaveAfter,
                                             [this] { return shared_->finished; });
        if (!finished) {
            shared_->leftBehind = true;
            ++gLeftBehind;
        }
        shared_->receiver = nullptr;
    }
    if (finished) worker_.join();
    else worker_.detach();
    onPage_ = nullptr;
    onCancel_ = nullptr;
    onFinished_ = nullptr;

    Outcome outcome;
    if (finished) {
        outcome = shared_->outcome;
        if (noticed && notice) notice(QString());  // what was said no longer holds
    } else {
        outcome = Outcome{Outcome::LeftBehind, pagesTaken_, {}};
        say(kLeftBehind);
    }
    if (pageError_) std::rethrow_exception(std::exchange(pageError_, nullptr));
    return outcome;
}

void ScanJob::Work(std::shared_ptr<Shared> s, ScanJob* job, std::function<void(int)> progress) {
    Outcome outcome;
    try {
        const std::unique_ptr<PageSource> source = s->open();
        // A flatbed would give the same page again and again; a feeder runs dry.
        const bool feeder = source->feedsPages();
        const auto report = [&s, &progress](int percent) {
            s->post([progress, percent] { progress(percent); });
        };
        for (;;) {
            if (s->cancel) {
                outcome.status = Outcome::Cancelled;
                break;
            }
            const std::optional<QImage> page = source->readPage(report, s->cancel);
            if (!page) {
                if (outcome.pages == 0) throw ScannerError("スキャナに原稿がありません.");
                break;
            }
            if (page->isNull()) {
                outcome.status = Outcome::Cancelled;
                break;
            }
            HandOver(s, job, *page);
            ++outcome.pages;
            if (!feeder) break;
        }
    } catch (const std::exception& e) {
        outcome.status = Outcome::Failed;
        outcome.error = QString::fromUtf8(e.what());
    }
    // The source is closed here; run() may stop waiting.
    std::lock_guard lock(s->mutex);
    s->outcome = outcome;
    s->finished = true;
    if (s->leftBehind) --gLeftBehind;
    s->changed.notify_all();
    if (s->receiver) {
        QMetaObject::invokeMethod(
            s->receiver,
            [job] {
                if (job->onFinished_) job->onFinished_();
            },
            Qt::QueuedConnection);
    }
}

// Hands `page` to run()'s thread and waits until it is taken or the run is cancelled.
void ScanJob::HandOver(const std::shared_ptr<Shared>& s, ScanJob* job, const QImage& page) {
    {
        std::lock_guard lock(s->mutex);
        s->pageTaken = false;
    }
    const bool posted = s->post([s, job, page] {
        job->takePage(page);
        std::lock_guard lock(s->mutex);
        s->pageTaken = true;
        s->changed.notify_all();
    });
    if (!posted) return;  // run() has returned, after cancelling
    std::unique_lock lock(s->mutex);
    s->changed.wait(lock, [&s] { return s->pageTaken || s->cancel.load(); });
}

void ScanJob::takePage(const QImage& page) {
    if (shared_->cancel || !onPage_) return;  // a page still on its way when the run was cancelled is dropped
    try {
        onPage_(page);
        ++pagesTaken_;
    } catch (...) {
        pageError_ = std::current_exception();
        cancel();
    }
}

}  // namespace vmd
