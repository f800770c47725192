#include "app/controllers/export_controller.h"

#include <QFileInfo>
#include <optional>

#include "app/controllers/command_table.h"
#include "app/gui_prompter.h"
#include "app/wait_cursor.h"
#include "document/app_settings.h"
#include "document/atomic_file.h"
#include "document/document.h"
#include "output/csv_export.h"
#include "output/dxf_export.h"
#include "output/export_text.h"
#include "output/sd_export.h"

namespace vmd {

namespace {

// The save dialog of an export, proposing the picture's name with `extension` in `folder`.
std::optional<QString> AskExportFile(GuiPrompter& prompter, const std::string& imageFileName,
                                     const std::string& folder, const QString& caption, const QString& extension,
                                     const QString& filter) {
    return prompter.SaveFileName(
        {caption, QString::fromStdString(folder),
         QString::fromStdString(ExportFileName(imageFileName, "." + extension.toStdString())), filter, extension});
}

}  // namespace

ExportController::ExportController(const Document& doc, AppSettings& settings, CommandTable& commands,
                                   QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), commands_(commands) {
    // The trail names these two by their menu items.
    commands_.bind(QStringLiteral("exportCsv"), "mnCsvOut", [this] { exportCsv(); });
    commands_.bind(QStringLiteral("exportSd"), "mnCsvOut2", [this] { exportSd(); });
    commands_.bind(QStringLiteral("exportDxf"), "mnDxfOut", [this] { exportDxf(); });
}

void ExportController::exportCsv() {
    exportFile(settings_.CsvFolder, QStringLiteral("CSV出力"), QStringLiteral("csv"), QStringLiteral("csv files (*.csv)"),
               [this](const MeasureContext& m) { return CsvExportBytes(m, commands_.checked("showAreaNames")); });
}

// A name typed without extension gets ".jts", the type the outline program reads.
void ExportController::exportSd() {
    const int group = doc_.CurrentGroup;
    exportFile(settings_.Csv2Folder, QStringLiteral("SD用出力"), QStringLiteral("jts"), QStringLiteral("csv files (*.jts)"),
               [group](const MeasureContext& m) { return SdExportBytes(m, group); });
}

// Every group goes into the drawing, each on layers of its own, so the CAD user chooses
// what to show there.
void ExportController::exportDxf() {
    exportFile(settings_.DxfFolder, QStringLiteral("DXF出力"), QStringLiteral("dxf"), QStringLiteral("DXF files (*.dxf)"),
               [](const MeasureContext& m) { return DxfExportBytes(m); });
}

// The files are written under a temporary name and renamed when complete, so a failed
// write leaves neither a file that looks complete nor a damaged older one. The folder is
// kept for the next time only once the file is written there.
void ExportController::exportFile(std::string& folder, const QString& caption, const QString& extension,
                                  const QString& filter, const std::function<std::string(const MeasureContext&)>& bytes) {
    const auto path = AskExportFile(commands_.prompter(), doc_.ImageFileName, folder, caption, extension, filter);
    if (!path) return;
    WaitCursor wait;
    WriteFileAtomically(path->toStdString(), bytes(doc_.measure()));
    folder = QFileInfo(*path).absolutePath().toStdString();
}

}  // namespace vmd
