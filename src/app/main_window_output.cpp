// What leaves the program as a page: the PDF report and the printed picture.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

#include "app/main_window.h"
#include "app/print_page.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "geometry/error_trail.h"
#include "view/overlay/overlay_state.h"
#include "output/pdf_report.h"

namespace vmd {

namespace {

// Copies the window's view switches one by one into the struct the PDF settings take. A switch
// added to OverlayState reaches the report only when it is copied here too.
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

// Runs in order: ask for the file, write the report under a wait cursor, put the window's plane
// back, then hand the file to the desktop and tell its answer.
void MainWindow::exportPdf() {
    const QString base = QFileInfo(QString::fromStdString(doc_.ImageFileName)).completeBaseName();
    const auto file = prompter_->SaveFileName({QStringLiteral("PDF出力"), QString::fromStdString(settings_.PdfFolder),
                                               base + QStringLiteral(".pdf"), QStringLiteral("pdf files (*.pdf)"),
                                               QStringLiteral("pdf")});
    if (!file) return;
    // Remembered before anything is written, so the next dialog starts in this folder even if the
    // report fails.
    settings_.PdfFolder = QFileInfo(*file).absolutePath().toStdString();

    // The step number, given both to the error frame and to PdfOutSteps; it becomes 8 once the
    // file is written.
    int process = 1;
    ErrorFrame frame(kPdfOutTrail, process);
    {
        WaitCursor wait;
        QProgressBar* progress = status_->progressBar();
        const QImage rgb = image_.image().convertToFormat(QImage::Format_RGB888);
        // The view only points into rgb, so rgb must live until PdfOutSteps returns. QImage pads
        // rows to four bytes: 5 pixels take 15 bytes but 16 are stored, hence the explicit stride.
        const RgbView picture{rgb.constBits(), rgb.width(), rgb.height(), static_cast<size_t>(rgb.bytesPerLine())};
        const PdfReportSettings report =
            PdfReportSettings::FromSettings(settings_, ViewsOf(overlayState()), formats_);
        const auto showProgress = [progress](int percent) {
            progress->setValue(percent);
            // Painted at once, because the event loop does not run while the report is being
            // written.
            progress->repaint();
        };
        try {
            PdfOutSteps(doc_, picture, report, QFile::encodeName(*file).toStdString(), showProgress, process);
        } catch (...) {
            progress->setValue(0);
            // The two-plane setting may have been left with the other plane current.
            showPlane();
            repaintView();
            throw;
        }
        progress->setValue(0);
    }
    // The two-plane report leaves plane 2 current, as the window must show.
    showPlane();
    repaintView();

    process = 8;
    const QString name = QDir::toNativeSeparators(*file);
    // Without an associated program nothing opens, so the user is told that the file is complete.
    // Answers not listed stay silent.
    switch (desktopOpen_(*file)) {
    case kDesktopOpenFileNotFound:
        prompter_->Warn(QStringLiteral("[ %1 ]が見つかりません.").arg(name).toStdString());
        break;
    case kDesktopOpenInvalidFile:
        prompter_->Warn(QStringLiteral("[ %1 ]が無効です.").arg(name).toStdString());
        break;
    case kDesktopOpenNoAssociation:
        prompter_->Inform(QStringLiteral("ＰＤＦファイル出力完了.\n%1").arg(name).toStdString());
        break;
    default:
        break;
    }
}

void MainWindow::printPicture() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vermada"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor wait;
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("印刷を開始できませんでした。");
    // Only the size of the printable area is used: the painter's origin already lies at its top
    // left corner, so keeping the offset would add the margin twice.
    const QRect printable(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    PrintPage(painter, printable, image_, doc_, overlayState());
    painter.end();
}

}  // namespace vmd
