// vmd-lens-calibrate: makes the lens profile of a camera from photos of a printed
// chessboard. `vmd-lens-calibrate --help` tells the usage.
#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

#include "app/process_setup.h"
#include "batch/data_location.h"
#include "document/lens_file.h"
#include "lenscal/calibrate_options.h"
#include "lenscal/calibrate_run.h"

int main(int argc, char** argv) {
    vmd::PrepareProcess();
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    vmd::CalibrateOptions options;
    try {
        options = vmd::ParseCalibrateOptions(args);
    } catch (const vmd::UsageError& e) {
        std::cerr << "vmd-lens-calibrate: " << e.what() << " (vmd-lens-calibrate --help で使い方を表示します)\n";
        return vmd::kCalibrateUsage;
    }
    if (options.help) {
        std::cout << vmd::CalibrateUsageText();
        return vmd::kCalibrateOk;
    }
    return vmd::RunCalibrate(options, vmd::LensFolder(vmd::ProgramDataFolder()), std::cout, std::cerr);
}
