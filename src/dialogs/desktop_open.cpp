#include "dialogs/desktop_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "geometry/error_trail.h"

namespace vmd {

namespace {

// False only when the desktop's own association tool says that nothing opens this
// type; true when it names a program or cannot be asked.
bool HasAssociation(const QFileInfo& file) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return true;
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

int OpenWithDesktop(const QString& path) {
    ErrorFrame frame("OpenWithDesktop");
    const QFileInfo file(path);
    if (!file.exists()) return kDesktopOpenFileNotFound;
    if (!file.isFile() || !file.isReadable()) return kDesktopOpenInvalidFile;
    if (!HasAssociation(file)) return kDesktopOpenNoAssociation;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kDesktopOpenDone
                                                                                   : kDesktopOpenNoAssociation;
}

}  // namespace vmd
