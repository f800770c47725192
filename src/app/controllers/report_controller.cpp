/*
 * Turns the current document into pages, as a PDF file or on a printer. The constructor binds both
 * commands; each asks the user first and returns with nothing changed on cancel. Both take the
 * overlay state from the mode display, so the page follows the view switches of the window. The
 * PDF path writes the report, keeps its folder in the settings, brings the window back in line
 * with the document's plane and then hands the file to the desktop.
 */
#include "app/controllers/report_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "app/gui_prompter.h"
#include "app/print_page.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "geometry/error_trail.h"
#include "output/pdf_report.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

namespace {

PdfViews ViewsOf(const OverlayState& state) {
    PdfViews views;
    views.Base = state.Views.Base;
    views.Distance = state.Views.Distance;
    views.Space = state.Views.Space;
    views.Text = state.Views.Text;
    views.SpaceName = state.Views.SpaceName;
    return views;
}

}  // namespace

ReportController::ReportController(Document& doc, AppSettings& settings, const RegionalFormats& formats,
                                   const ShownPicture& picture, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), formats_(formats), picture_(picture), parts_(parts) {
    parts_.commands.bind(QStringLiteral("exportPdf"), nullptr, [this] { exportPdf(); });
    parts_.commands.bind(QStringLiteral("printPicture"), "mnPrintClick", [this] { printPicture(); });
}

void ReportController::exportPdf() {
    GuiPrompter& prompter = parts_.commands.prompter();
    const QString base = QFileInfo(QString::fromStdString(doc_.ImageFileName)).completeBaseName();
    const auto file = prompter.SaveFileName({QStringLiteral("PDF出力"), QString::fromStdString(settings_.PdfFolder),
                                             base + QStringLiteral(".pdf"), QStringLiteral("pdf files (*.pdf)"),
                                             QStringLiteral("pdf")});
    if (!file) return;

    // Declared before the frame, so it outlives it. It is passed on to PdfOutSteps and becomes 8
    // once the file is written and only its opening is left.
    int process = 1;
    ErrorFrame frame(kPdfOutTrail, process);
    {
        // The inner block ends the wait cursor before any message box of the opening step appears.
        WaitCursor wait;
        QProgressBar* progress = parts_.status.progressBar();
        const QImage rgb = picture_.shown.image().convertToFormat(QImage::Format_RGB888);
        // The view only borrows the pixels, so rgb must live until PdfOutSteps returns. The stride
        // is passed separately because QImage pads rows to 4 bytes: 101 pixels take 303 bytes, but
        // a row occupies 304.
        const RgbView picture{rgb.constBits(), rgb.width(), rgb.height(), static_cast<size_t>(rgb.bytesPerLine())};
        const PdfReportSettings report =
            PdfReportSettings::FromSettings(settings_, ViewsOf(parts_.display.overlayState()), formats_);
        const auto showProgress = [progress](int percent) {
            progress->setValue(percent);
            // Paints at once, without waiting for the event loop, which gets no turn while the
            // report is made.
            progress->repaint();
        };
        try {
            PdfOutSteps(doc_, picture, report, QFile::encodeName(*file).toStdString(), showProgress, process);
        } catch (...) {
            progress->setValue(0);
            // The two-plane setting may have been left with the other plane current.
            parts_.display.showPlane();
            parts_.display.repaintView();
            throw;
        }
        progress->setValue(0);
    }
    // Kept for the next time only once the report is written there.
    settings_.PdfFolder = QFileInfo(*file).absolutePath().toStdString();
    // The two-plane report leaves plane 2 current, as the window must show.
    parts_.display.showPlane();
    parts_.display.repaintView();

    process = 8;
    const QString name = QDir::toNativeSeparators(*file);
    switch (parts_.desktopOpen(*file)) {
    case kDesktopOpenFileNotFound:
        prompter.Warn(QStringLiteral("[ %1 ]が見つかりません.").arg(name).toStdString());
        break;
    case kDesktopOpenInvalidFile:
        prompter.Warn(QStringLiteral("[ %1 ]が無効です.").arg(name).toStdString());
        break;
    // The report is already written here, so a desktop with no PDF viewer is told of completion,
    // not warned.
    case kDesktopOpenNoAssociation:
        prompter.Inform(QStringLiteral("ＰＤＦファイル出力完了.\n%1").arg(name).toStdString());
        break;
    default:
        break;
    }
}

void ReportController::printPicture() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vermada"));
    // The dialog writes the user's choices into this printer, which must therefore outlive it.
    QPrintDialog dialog(&printer, &parts_.commands.window());
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor wait;
    if (!PrintOnPrinter(printer, picture_.shown, doc_, parts_.display.overlayState()))
        throw std::runtime_error("印刷を開始できませんでした。");
}

}  // namespace vmd
