/*
 * Resolves a command to a path, then looks at the file's first bytes to choose between running it
 * as a child process and handing it to the desktop. Failures come back at once as result codes,
 * while the end of a started program arrives later through a signal. The pointer to the running
 * process is the one piece of changing state: it is set after a successful start and cleared when
 * the program finishes.
 */
#include "cdmenu/program_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace vmd {

namespace {

// Native programs and scripts; other files, even with an execute bit (as every file on
// some discs has), are documents.
bool IsProgramFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // E of ELF would become part of it.
    return head.startsWith("\x7F" "ELF") || head.startsWith("#!");
}

}  // namespace

ProgramLauncher::ProgramLauncher(QString menuFolder, DesktopOpener opener, QObject* parent)
    : QObject(parent), menuFolder_(std::move(menuFolder)), opener_(std::move(opener)) {
    if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

ProgramLauncher::~ProgramLauncher() {
    // A program started from the menu outlives it.
    if (process_ != nullptr) process_->setParent(nullptr);
}

QString ProgramLauncher::ResolveCommand(const QString& command) const {
    QString name = command.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
    const QString inMenuFolder = QDir::cleanPath(QDir(menuFolder_).filePath(name));
    // A name with a slash stops here even if nothing exists there; only a bare name goes on to the
    // PATH.
    if (QFileInfo::exists(inMenuFolder) || name.contains(QLatin1Char('/'))) return inMenuFolder;
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? inMenuFolder : onPath;
}

int ProgramLauncher::Open(const QString& command, const QString& parameters) {
    const QString path = ResolveCommand(command);
    const QFileInfo info(path);
    // With the parent folder present only the file is missing, code 2; otherwise the path itself
    // is wrong, code 3.
    if (!info.exists()) return QFileInfo(info.absolutePath()).isDir() ? kOpenFileNotFound : kOpenPathNotFound;
    if (info.isFile() && IsProgramFile(path)) return StartProgram(path, parameters);
    return OpenWithDesktop(path);
}

int ProgramLauncher::OpenWithDesktop(const QString& path) {
    if (!QFileInfo::exists(path)) return kOpenFileNotFound;
    return opener_(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())) ? kOpenDone : kOpenNoAssociation;
}

int ProgramLauncher::StartProgram(const QString& path, const QString& parameters) {
    // One program at a time: a second start is refused until the first has finished.
    if (process_ != nullptr) return kOpenAccessDenied;
    auto* process = new QProcess(this);
    process->setProgram(path);
    process->setArguments(QProcess::splitCommand(parameters.trimmed()));
    process->setWorkingDirectory(menuFolder_);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        // The failed start gives no shell code, so the execute permission decides: a file that may
        // be run but did not start counts as a bad format.
        return ::access(QFile::encodeName(path).constData(), X_OK) == 0 ? kOpenBadFormat : kOpenAccessDenied;
    }
    process_ = process;
    connect(process, &QProcess::finished, this, [this, process] {
        // Cleared before the signal, so that a receiver sees ProgramRunning() false and may start
        // the next program. The process object is still emitting here, hence deleteLater and not
        // delete.
        process_ = nullptr;
        process->deleteLater();
        emit programFinished();
    });
    return kOpenDone;
}

}  // namespace vmd
