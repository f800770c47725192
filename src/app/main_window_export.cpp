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

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

void TF001::bindExportCommands() {
    bind(QStringLiteral("mnCsvOut"), "mnCsvOut", [this] { mnCsvOutClick(); });
    bind(QStringLiteral("mnCsvOut2"), "mnCsvOut2", [this] { mnCsvOut2Click(); });
}

// The file is written under a temporary name and renamed when complete, so a failed
// write leaves neither a file that looks complete nor a damaged older one.
void TF001::mnCsvOutClick() {
    const std::optional<QString> path = prompter_->SaveFileName(
        {QStringLiteral("CSV出力"), QString::fromStdString(settings_.CsvFolder),
         QString::fromStdString(ExportFileName(doc_.ImageFileName, ".csv")), QStringLiteral("csv files (*.csv)"),
         QStringLiteral("csv")});
    if (!path) return;
    settings_.CsvFolder = FolderOf(*path).toStdString();
    WaitCursor wait;
    const bool withNames = action(QStringLiteral("mnSpaceNameView"))->isChecked();
    WriteFileAtomically(path->toStdString(), CsvExportBytes(doc_.measure(), withNames));
}

// A name typed without extension gets ".jts", the type the outline program reads.
void TF001::mnCsvOut2Click() {
    const std::optional<QString> path = prompter_->SaveFileName(
        {QStringLiteral("SD用出力"), QString::fromStdString(settings_.Csv2Folder),
         QString::fromStdString(ExportFileName(doc_.ImageFileName, ".jts")), QStringLiteral("csv files (*.jts)"),
         QStringLiteral("jts")});
    if (!path) return;
    settings_.Csv2Folder = FolderOf(*path).toStdString();
    WaitCursor wait;
    WriteFileAtomically(path->toStdString(), SdExportBytes(doc_.measure(), doc_.CurrentGroup));
}

}  // namespace vmd
