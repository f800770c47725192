#pragma once
// The folders the program works in: the program's own folder, and the data folder that
// holds vmd.ini and Temp/ (the program's folder when it is writable, else the user's
// data location, as for an installed program).
#include <QString>

namespace vmd {

struct AppPaths {
    QString ExeFolder;     // folder of the program file, no trailing slash
    QString DataFolder;    // vmd.ini and Temp/ live here
    QString TempFolder;    // DataFolder + "/Temp"
    QString SettingsFile;  // DataFolder + "/vmd.ini"
    // The sample pictures that came with the program: "samples" beside it, or the
    // installation's share/vmd/samples; empty when neither exists.
    QString SamplesFolder;
};

// dataFolder empty: ExeFolder when writable, else QStandardPaths::AppDataLocation.
// The Temp folder (with any missing parents) is created; a folder that cannot be made
// is a FileError.
AppPaths ResolveAppPaths(const QString& exeFolder, const QString& dataFolder = {});

}  // namespace vmd
