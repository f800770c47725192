#include "app/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

bool IsWritableFolder(const QString& folder) {
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

}  // namespace

AppPaths ResolveAppPaths(const QString& exeFolder, const QString& dataFolder) {
    ErrorFrame frame("ResolveAppPaths");
    AppPaths p;
    p.ExeFolder = WithoutTrailingSlash(QDir::cleanPath(exeFolder));
    if (!dataFolder.isEmpty()) p.DataFolder = dataFolder;
    else if (IsWritableFolder(p.ExeFolder)) p.DataFolder = p.ExeFolder;
    else p.DataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    p.DataFolder = WithoutTrailingSlash(QDir::cleanPath(p.DataFolder));
    p.TempFolder = p.DataFolder + QStringLiteral("/Temp");
    p.SettingsFile = p.DataFolder + QStringLiteral("/vmd.ini");
    if (!QDir().mkpath(p.TempFolder))
        throw FileError("作業フォルダ '" + p.TempFolder.toStdString() + "' を作成できませんでした.");
    return p;
}

}  // namespace vmd
