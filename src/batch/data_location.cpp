/*
 * Gathers the candidate folders from Qt and the environment and leaves the choice among them to
 * ChooseDataFolder.
 */
#include "batch/data_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "document/data_folder.h"

namespace vmd {

std::string ProgramDataFolder() {
    // The same application name as vmd gives the same user data location.
    QCoreApplication::setApplicationName(QStringLiteral("Vermada"));
    // AppDataLocation contains the application name, so the name must be set before this call.
    const std::string folder =
        ChooseDataFolder(QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString(),
                         qEnvironmentVariable("VMD_DATA_DIR").toStdString(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    return QDir::cleanPath(QString::fromStdString(folder)).toStdString();
}

// Only joins the path; it does not create the folder.
std::string ProgramTempFolder() { return ProgramDataFolder() + "/Temp"; }

}  // namespace vmd
