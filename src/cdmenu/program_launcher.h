#pragma once
// Starts what a button of the disc menu names, the way the desktop's "open" does: a
// program runs with its parameters (and the menu waits for it), a document or a folder
// opens in the user's program for it. Results are the shell's codes: 32 or less is a
// failure, more is success.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QProcess;

namespace vmd {

constexpr int kOpenFileNotFound = 2;
constexpr int kOpenPathNotFound = 3;
constexpr int kOpenAccessDenied = 5;
constexpr int kOpenBadFormat = 11;
constexpr int kOpenNoAssociation = 31;
constexpr int kOpenDone = 42;

class ProgramLauncher : public QObject {
    Q_OBJECT
public:
    // Hands a file or folder to the desktop; false when nothing could open it.
    using DesktopOpener = std::function<bool(const QUrl&)>;

    // Relative commands are found in menuFolder, where a disc's menu lives (at the disc's
    // root); started programs run there too. An empty opener uses the desktop's own.
    explicit ProgramLauncher(QString menuFolder, DesktopOpener opener = {}, QObject* parent = nullptr);
    ~ProgramLauncher() override;

    // command: a program (a native executable or a script starting with "#!") is started
    // directly with the parameters split into arguments, never through a shell; anything
    // else is opened by the desktop. The parameters of a document are not used.
    int Open(const QString& command, const QString& parameters);
    // A file or folder that must exist, opened by the desktop.
    int OpenWithDesktop(const QString& path);

    // The file a command names: absolute as given, else in the menu's folder, else a bare
    // name found on the PATH. Backslashes of paths written on the other platform are
    // folder separators.
    QString ResolveCommand(const QString& command) const;

    bool ProgramRunning() const { return process_ != nullptr; }

signals:
    void programFinished();

private:
    int StartProgram(const QString& path, const QString& parameters);

    QString menuFolder_;
    DesktopOpener opener_;
    QProcess* process_ = nullptr;
};

}  // namespace vmd
