#include "imaging/scan_job.h"

#include <QEventLoop>
#include <QObject>
#include <optional>
#include <utility>

#include "imaging/scanner_device.h"

namespace vmd {

ScanJob::ScanJob(QString device, ScanSettings settings) : device_(std::move(device)), settings_(std::move(settings)) {}

ScanJob::~ScanJob() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

void ScanJob::cancel() {
    cancel_ = true;
    std::lock_guard lock(mutex_);
    taken_.notify_all();
}

ScanJob::Outcome ScanJob::run(const std::function<void(const QImage&)>& onPage, const std::function<void(int)>& progress) {
    QObject receiver;  // the worker's messages are delivered to this thread through it
    QEventLoop loop;
    onPage_ = onPage;
    worker_ = std::thread([this, &receiver, &loop, progress] {
        work(&receiver, progress);
        QMetaObject::invokeMethod(&receiver, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the whole program is asked to quit; the scan stops then.
    cancel();
    worker_.join();
    onPage_ = nullptr;
    if (pageError_) std::rethrow_exception(std::exchange(pageError_, nullptr));
    return outcome_;
}

void ScanJob::work(QObject* receiver, const std::function<void(int)>& progress) {
    Outcome outcome;
    try {
        ScannerDevice device(device_);
        device.apply(settings_);
        // A flatbed would give the same page again and again; a feeder runs dry.
        const bool feeder = device.feedsPages();
        const auto report = [receiver, progress](int percent) {
            if (progress) QMetaObject::invokeMethod(receiver, [progress, percent] { progress(percent); }, Qt::QueuedConnection);
        };
        for (;;) {
            if (cancel_) {
                outcome.status = Outcome::Cancelled;
                break;
            }
            const std::optional<QImage> page = device.readPage(report, cancel_);
            if (!page) {
                if (outcome.pages == 0) throw ScannerError("スキャナに原稿がありません.");
                break;
            }
            if (page->isNull()) {
                outcome.status = Outcome::Cancelled;
                break;
            }
            handOver(receiver, *page);
            ++outcome.pages;
            if (!feeder) break;
        }
    } catch (const std::exception& e) {
        outcome.status = Outcome::Failed;
        outcome.error = QString::fromUtf8(e.what());
    }
    outcome_ = outcome;  // read by run() after the worker has ended
}

void ScanJob::handOver(QObject* receiver, const QImage& page) {
    {
        std::lock_guard lock(mutex_);
        pageTaken_ = false;
    }
    QMetaObject::invokeMethod(
        receiver,
        [this, page] {
            try {
                if (!cancel_) onPage_(page);  // a page still on its way when the run was cancelled is dropped
            } catch (...) {
                pageError_ = std::current_exception();
                cancel_ = true;
            }
            std::lock_guard lock(mutex_);
            pageTaken_ = true;
            taken_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [this] { return pageTaken_ || cancel_.load(); });
}

}  // namespace vmd
