// vmd-export: writes the CSV, SD, PDF or JSON file of the measurements vmd keeps for a
// picture, without a window. `vmd-export --help` tells the usage.
#include <QCoreApplication>
#include <QDir>

#include <iostream>
#include <string>
#include <vector>

#include "app/process_setup.h"
#include "batch/export_options.h"
#include "batch/export_run.h"
#include "batch/data_location.h"
#include "document/app_settings.h"
#include "imaging/regional_formats_qt.h"

int main(int argc, char** argv) {
    vmd::PrepareProcess();
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    vmd::ExportOptions options;
    try {
        options = vmd::ParseExportOptions(args);
    } catch (const vmd::UsageError& e) {
        std::cerr << "vmd-export: " << e.what() << " (vmd-export --help で使い方を表示します)\n";
        return vmd::kExportUsage;
    }
    if (options.help) {
        std::cout << vmd::ExportUsageText();
        return vmd::kExportOk;
    }
    const std::string data = vmd::ProgramDataFolder();
    // A report looks as the menu command's does with the default view switches: the
    // colours and text size of vmd.ini, the numbers in the system's regional formats.
    const vmd::AppSettings settings = vmd::LoadAppSettings(
        data + "/vmd.ini", vmd::AppSettings::Defaults(QCoreApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString()));
    options.pointSigma = settings.PointSigma;
    const vmd::PdfReportSettings pdf =
        vmd::PdfReportSettings::FromSettings(settings, vmd::PdfViews{}, vmd::SystemRegionalFormats());
    return vmd::RunExport(options, data + "/Temp", std::cerr, pdf);
}
