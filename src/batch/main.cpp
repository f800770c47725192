// vmd-export: writes the CSV or SD file of the measurements vmd keeps for a picture,
// without a window. `vmd-export --help` tells the usage.
#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

#include "batch/export_options.h"
#include "batch/export_run.h"
#include "batch/data_location.h"

int main(int argc, char** argv) {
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
    return vmd::RunExport(options, vmd::ProgramTempFolder(), std::cerr);
}
