#include "app/controllers/scan_controller.h"

#include <QComboBox>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <optional>

#include "app/busy_input_guard.h"
#include "app/controllers/command_table.h"
#include "app/controllers/picture_save_choice.h"
#include "app/gui_prompter.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "dialogs/scan_dialog.h"
#include "document/app_settings.h"
#include "geometry/errors.h"
#include "imaging/picture.h"
#include "imaging/scan_job.h"

namespace vmd {

namespace {

const char* const kScanFailed = "画像の取込ができませんでした.";
const char* const kScanDiscarded = "スキャンデータを破棄しました.";

}  // namespace

ScanController::ScanController(AppSettings& settings, CommandTable& commands, MainStatusBar& status, QObject* parent)
    : QObject(parent), settings_(settings), commands_(commands), status_(status) {
    commands_.bind(QStringLiteral("scanPicture"), "mnScanClick", [this] { scanPicture(); });
}

void ScanController::scanPicture() {
    if (const QString busy = ScanJob::WhyNoRun(); !busy.isEmpty()) return commands_.prompter().Warn(busy.toStdString());
    QString device;
    {
        ScanDialog dialog(&commands_.window());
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
        BusyInputGuard guard(commands_.window(), [&job] { job.cancel(); });
        QProgressBar* bar = status_.progressBar();
        const auto resetBar = qScopeGuard([bar] { bar->setValue(0); });
        outcome = job.run(
            [&](const QImage& page) {
                wait.reset();  // the save dialog gets the normal cursor
                saveScannedPage(Picture(page));
                wait.emplace();
            },
            [bar](int percent) { bar->setValue(percent); }, [this](const QString& text) { status_.showMessage(text); });
    }
    // A failed scan leaves the open picture as it was, even after pages were saved.
    if (outcome.status == ScanJob::Outcome::Failed) return commands_.prompter().Warn(kScanFailed);
    if (lastScannedFile_.isEmpty()) return commands_.prompter().Inform(kScanDiscarded);
    open_(lastScannedFile_);
}

void ScanController::saveScannedPage(const Picture& page) {
    const auto target = AskPictureFile(commands_.prompter(), settings_.ImageFolder,
                                       QStringLiteral("スキャナ読込データ保存"), QStringLiteral("Scan"));
    if (!target) return;  // this page is discarded
    WaitCursor wait;
    QString error;
    const bool saved = SavePictureAs(page, target->file, target->type, &error);
    status_.progressBar()->setValue(0);
    if (!saved) throw FileError(error.toStdString());
    settings_.ImageFolder = QFileInfo(target->file).absolutePath().toStdString();
    lastScannedFile_ = target->file;
}

}  // namespace vmd
