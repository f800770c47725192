#pragma once
// Test support: a disc folder in a temporary place, with files written into it, and a
// desktop that records what it was asked to open.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "cdmenu/program_launcher.h"

namespace vmd {

class DiscTestFolder {
public:
    QString Path() const { return dir_.path() + QLatin1Char('/'); }
    QString FilePath(const QString& name) const { return Path() + name; }

    void Write(const QString& name, const QByteArray& bytes, bool executable = false) const {
        const QString path = FilePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a test file");
        f.write(bytes);
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    QByteArray Read(const QString& name) const {
        QFile f(FilePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

struct RecordingDesktop {
    QList<QUrl> opened;
    bool answer = true;

    ProgramLauncher::DesktopOpener Opener() {
        return [this](const QUrl& url) {
            opened.push_back(url);
            return answer;
        };
    }
};

}  // namespace vmd
