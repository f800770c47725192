// Scanner acquisition: the device is chosen in ScanDialog, read on a worker thread while
// the window shows the progress and stays responsive (Esc cancels), each page is
// offered for saving as JPEG or BMP, and the last page saved is opened like any picture.
#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <optional>

#include "app/busy_input_guard.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "dialogs/scan_dialog.h"
#include "geometry/errors.h"
#include "imaging/scan_job.h"

namespace vmd {

namespace {

const char* const kScanFailed = "画像の取込ができませんでした.";
const char* const kScanDiscarded = "スキャンデータを破棄しました.";

}  // namespace

void MainWindow::bindScanCommands() { bind(QStringLiteral("scanPicture"), "mnScanClick", [this] { scanPicture(); }); }

void MainWindow::scanPicture() {
    if (const QString busy = ScanJob::WhyNoRun(); !busy.isEmpty()) return prompter_->Warn(busy.toStdString());
    QString device;
    {
        ScanDialog dialog(this);
        const int result = dialog.exec();
        device = dialog.deviceCombo()->currentText().trimmed();
        if (result != QDialog::Accepted) return;
    }
    // Kept over the whole run, not per page: when a later page of a feeder is declined,
    // the page saved before it is still there to open.
    lastScannedFile_.clear();
    ScanJob::Outcome outcome;
    {
        ScanJob job(device, scanSettings_);
        std::optional<WaitCursor> wait(std::in_place);
        BusyInputGuard guard(*this, [&job] { job.cancel(); });
        QProgressBar* bar = status_->progressBar();
        const auto resetBar = qScopeGuard([bar] { bar->setValue(0); });
        outcome = job.run(
            [&](const QImage& page) {
                wait.reset();  // the save dialog gets the normal cursor
                saveScannedPage(Picture(page));
                wait.emplace();
            },
            [bar](int percent) { bar->setValue(percent); }, [this](const QString& text) { status_->showMessage(text); });
    }
    // A failed scan leaves the open picture as it was, even after pages were saved.
    if (outcome.status == ScanJob::Outcome::Failed) return prompter_->Warn(kScanFailed);
    if (lastScannedFile_.isEmpty()) return prompter_->Inform(kScanDiscarded);
    LoadFile(lastScannedFile_);
}

void MainWindow::saveScannedPage(const Picture& page) {
    const auto target = askPictureFile(QStringLiteral("スキャナ読込データ保存"), QStringLiteral("Scan"));
    if (!target) return;  // this page is discarded
    WaitCursor wait;
    QString error;
    const bool saved = SavePictureAs(page, target->file, target->type, &error);
    status_->progressBar()->setValue(0);
    if (!saved) throw FileError(error.toStdString());
    lastScannedFile_ = target->file;
}

}  // namespace vmd
