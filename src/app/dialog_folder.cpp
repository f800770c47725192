#include "app/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <sys/vfs.h>

namespace vmd {

namespace {

// Magic numbers of statfs(2) for the kernel's own file systems.
constexpr long kPseudoFileSystems[] = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x1cd1,      // devpts
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0xcafe4a11,  // bpf
    0x6e736673,  // nsfs
    0x42494e4d,  // binfmt_misc
};

bool UnderFolder(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

bool Usable(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    return info.isDir() && !OnPseudoFileSystem(folder);
}

}  // namespace

bool OnPseudoFileSystem(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    const QString path = real.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : real;
    // /dev is an ordinary tmpfs to statfs, yet full of devices.
    for (const char* root : {"/proc", "/sys", "/dev"})
        if (UnderFolder(path, QLatin1String(root))) return true;
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return false;
    for (const long magic : kPseudoFileSystems)
        if (static_cast<long>(fs.f_type) == magic) return true;
    return false;
}

QString SafeDialogFolder(const QString& wanted, const QString& fallback) {
    if (Usable(wanted)) return wanted;
    if (Usable(fallback)) return fallback;
    return QDir::homePath();
}

}  // namespace vmd
