// The File menu's CSV and SD exports: the window asks for the file and hands the
// document to the writers of the output folder.
#include <QAction>
#include <QFileInfo>

#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "document/atomic_file.h"
#include "output/csv_export.h"
#include "output/export_text.h"
#include "output/sd_export.h"

namespace vmd {

namespace {

// The save dialog of an export, proposing the picture's name with `extension` in
// `folder`; the folder of the chosen file is kept there for the next time.
std::optional<std::string> AskExportFile(GuiPrompter& prompter, const Document& doc, std::string& folder,
                                         const QString& caption, const QString& extension, const QString& filter) {
    const std::optional<QString> path = prompter.SaveFileName(
        {caption, QString::fromStdString(folder),
         QString::fromStdString(ExportFileName(doc.ImageFileName, "." + extension.toStdString())), filter, extension});
    if (!path) return std::nullopt;
    folder = QFileInfo(*path).absolutePath().toStdString();
    return path->toStdString();
}

}  // namespace

void MainWindow::bindExportCommands() {
    bind(QStringLiteral("exportCsv"), "mnCsvOut", [this] { exportCsv(); });
    bind(QStringLiteral("exportSd"), "mnCsvOut2", [this] { exportSd(); });
}

// The files are written under a temporary name and renamed when complete, so a failed
// write leaves neither a file that looks complete nor a damaged older one.
void MainWindow::exportCsv() {
    const auto path = AskExportFile(*prompter_, doc_, settings_.CsvFolder, QStringLiteral("CSV出力"),
                                    QStringLiteral("csv"), QStringLiteral("csv files (*.csv)"));
    if (!path) return;
    WaitCursor wait;
    const bool withNames = action(QStringLiteral("showAreaNames"))->isChecked();
    WriteFileAtomically(*path, CsvExportBytes(doc_.measure(), withNames));
}

// A name typed without extension gets ".jts", the type the outline program reads.
void MainWindow::exportSd() {
    const auto path = AskExportFile(*prompter_, doc_, settings_.Csv2Folder, QStringLiteral("SD用出力"),
                                    QStringLiteral("jts"), QStringLiteral("csv files (*.jts)"));
    if (!path) return;
    WaitCursor wait;
    WriteFileAtomically(*path, SdExportBytes(doc_.measure(), doc_.CurrentGroup));
}

}  // namespace vmd
