#pragma once
// Scanner acquisition: the device is chosen in the scan dialog, read on a worker thread
// while the window shows the progress and stays responsive (Esc cancels), each page is
// offered for saving as JPEG or BMP, and the last page saved is opened like any picture.
#include <QObject>
#include <QString>
#include <functional>

#include "imaging/scan_settings.h"

namespace vmd {

class CommandTable;
class MainStatusBar;
class Picture;
struct AppSettings;

class ScanController : public QObject {
    Q_OBJECT
public:
    ScanController(AppSettings& settings, CommandTable& commands, MainStatusBar& status, QObject* parent);
    // How the last page saved is opened (as any picture file).
    void setOpener(std::function<void(const QString&)> open) { open_ = std::move(open); }
    // What each scan asks of the device; tests choose the test device's feeder with it.
    void setScanSettings(const ScanSettings& settings) { scanSettings_ = settings; }

private:
    void scanPicture();
    // Offers one scanned page for saving; the last page saved is opened after the run.
    void saveScannedPage(const Picture& page);

    AppSettings& settings_;
    CommandTable& commands_;
    MainStatusBar& status_;
    ScanSettings scanSettings_;
    QString lastScannedFile_;  // the page saved last in the scan run; empty when none was kept
    std::function<void(const QString&)> open_;
};

}  // namespace vmd
