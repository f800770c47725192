#pragma once
// One scan run: a worker thread opens the device, sets it up, reads every page it
// delivers and closes it, while the calling (GUI) thread keeps its event loop going,
// so the window repaints and can cancel. SANE is never called on the calling thread.
#include <QImage>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "imaging/scan_settings.h"

namespace vmd {

class ScanJob {
public:
    struct Outcome {
        enum Status { Done, Cancelled, Failed };
        Status status = Done;
        int pages = 0;  // pages handed over
        QString error;  // what failed, for Failed
    };

    ScanJob(QString device, ScanSettings settings);
    ~ScanJob();  // cancels a run still going and waits for the device to be closed
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    // Runs the scan and returns when the device is closed. Each page goes to onPage on
    // the calling thread while the worker waits, so a save dialog may run in it; progress
    // gets 0..100 of the page being read. An exception from onPage stops the run and
    // leaves run() once the device is closed.
    Outcome run(const std::function<void(const QImage&)>& onPage, const std::function<void(int)>& progress);
    // Stops the run as soon as the worker sees it: any thread, any time.
    void cancel();

private:
    void work(QObject* receiver, const std::function<void(int)>& progress);
    void handOver(QObject* receiver, const QImage& page);

    QString device_;
    ScanSettings settings_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable taken_;
    bool pageTaken_ = true;
    std::function<void(const QImage&)> onPage_;
    std::exception_ptr pageError_;
    Outcome outcome_;
    std::thread worker_;
};

}  // namespace vmd
