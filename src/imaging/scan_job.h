#pragma once
// One scan run: a worker thread opens the device, sets it up, reads every page it
// delivers and closes it, while the calling (GUI) thread keeps its event loop going,
// so the window repaints and can cancel. SANE is never called on the calling thread.
//
// A device may never answer again (a driver stuck in a read). The calling thread then
// does not wait for it: a device silent for a while is reported, and a run cancelled
// whose device does not let go within a few seconds returns and leaves its worker behind;
// no other run starts until that worker has ended.
#include <QImage>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "imaging/page_source.h"
#include "imaging/scan_settings.h"

namespace vmd {

class ScanJob {
public:
    struct Outcome {
        enum Status {
            Done,
            Cancelled,
            Failed,
            LeftBehind,  // cancelled, and the device did not let go: its worker was left running
        };
        Status status = Done;
        int pages = 0;  // pages handed over
        QString error;  // what failed, for Failed
    };

    // Opens and sets up the source on the worker thread; throws when it cannot.
    using Opener = std::function<std::unique_ptr<PageSource>()>;

    struct Patience {
        // How long a device may send nothing before the notice says the run waits for it.
        std::chrono::milliseconds silentAfter{std::chrono::seconds(20)};
        // How long a cancelled run waits for its device to stop before it leaves it.
        std::chrono::milliseconds leaveAfter{std::chrono::seconds(5)};
    };

    // The SANE device `device`, given the program's `settings`.
    ScanJob(QString device, ScanSettings settings);
    explicit ScanJob(Opener open);
    ~ScanJob();  // cancels a run not yet finished
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    void setPatience(const Patience& patience) { patience_ = patience; }

    // Runs the scan and returns when the device is closed, or is left behind. Each page
    // goes to onPage on the calling thread while the worker waits, so a save dialog may
    // run in it; progress gets 0..100 of the page being read; notice gets texts for the
    // user about a device that does not answer, and an empty text when such a text no
    // longer holds. An exception from onPage stops the run and leaves run() once the
    // device is closed. While a run left behind has not ended, Failed at once.
    Outcome run(const std::function<void(const QImage&)>& onPage, const std::function<void(int)>& progress,
                const std::function<void(const QString&)>& notice = {});
    // Stops the run as soon as the worker sees it: any thread, any time.
    void cancel();

    // Why no run can start now: a run left behind whose device has not ended yet. Empty
    // when a run can start.
    static QString WhyNoRun();

private:
    struct Shared;
    static void Work(std::shared_ptr<Shared> shared, ScanJob* job, std::function<void(int)> progress);
    static void HandOver(const std::shared_ptr<Shared>& shared, ScanJob* job, const QImage& page);
    void takePage(const QImage& page);

    std::shared_ptr<Shared> shared_;  // with the worker, which may outlive this
    Patience patience_;
    std::thread worker_;
    // Used on the calling thread while run() runs; the worker's messages reach them only then.
    std::function<void(const QImage&)> onPage_;
    std::function<void()> onCancel_;
    std::function<void()> onFinished_;
    std::exception_ptr pageError_;
    int pagesTaken_ = 0;
};

}  // namespace vmd
