/*
 * Derives the program's folders from the executable's place and a requested data folder, and
 * creates the working folder before returning. The executable folder is normalised first because
 * both the data folder choice and the samples search build on it.
 */
#include "app/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "document/data_folder.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

// Stops at one character so that the root "/" survives.
QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

// The first existing candidate wins, a folder beside the executable before the shared one; the
// result is empty when neither exists.
QString FindSamplesFolder(const QString& exeFolder) {
    for (const QString& candidate : {exeFolder + QStringLiteral("/samples"),
                                     exeFolder + QStringLiteral("/../share/vmd/samples")}) {
        const QFileInfo folder(candidate);
        // The canonical form removes the ".." and resolves symbolic links.
        if (folder.isDir()) return folder.canonicalFilePath();
    }
    return {};
}

}  // namespace

AppPaths ResolveAppPaths(const QString& exeFolder, const QString& dataFolder) {
    ErrorFrame frame("ResolveAppPaths");
    AppPaths p;
    p.ExeFolder = WithoutTrailingSlash(QDir::cleanPath(exeFolder));
    p.DataFolder = QString::fromStdString(
        ChooseDataFolder(p.ExeFolder.toStdString(), dataFolder.toStdString(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()));
    p.DataFolder = WithoutTrailingSlash(QDir::cleanPath(p.DataFolder));
    p.TempFolder = p.DataFolder + QStringLiteral("/Temp");
    p.SettingsFile = p.DataFolder + QStringLiteral("/vmd.ini");
    p.SamplesFolder = FindSamplesFolder(p.ExeFolder);
    // mkpath also creates missing parents, the data folder among them, and succeeds if the folder
    // already exists.
    if (!QDir().mkpath(p.TempFolder))
        throw FileError("作業フォルダ '" + p.TempFolder.toStdString() + "' を作成できませんでした.");
    return p;
}

}  // namespace vmd
