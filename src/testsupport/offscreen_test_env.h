#pragma once
// The environment Qt test programs run in: the offscreen platform unless one is chosen
// (test discovery runs them at build time without a display), and a private runtime
// folder when the session has none.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace vmd {

inline void UseOffscreenTestEnvironment(const QTemporaryDir& runtime) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
}

}  // namespace vmd
