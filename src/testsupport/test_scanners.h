#pragma once
// For scanner tests: SANE with only its `test` backend, from a private configuration
// folder made from tests/data/sane, never the system's. SANE takes the folder's name
// once per process, at its first start, but reads the files in it at every start, so a
// test writes the settings of the test devices it wants before it scans.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "imaging/scanner_device.h"

namespace vmd {

// True when the test backend's reader threads are left to end by themselves in this
// program (sane_reader_left_to_end.cpp, linked into every program that includes this
// header): a cancel of theirs may otherwise hang a scan.
bool SaneReadersAreLeftToEnd();

class TestScanners {
public:
    // The devices of tests/data/sane/test.conf, then the `extra` lines (a later line
    // wins). Without the backend SANE has no devices at all.
    explicit TestScanners(const QStringList& extra = {}, bool withBackend = true) {
        EXPECT_TRUE(SaneReadersAreLeftToEnd());
        static QTemporaryDir folder;
        // No ':' at the end: the system's configuration folder is not read after ours.
        qputenv("SANE_CONFIG_DIR", folder.path().toUtf8());
        const QString source = QStringLiteral(VMD_TEST_DATA_DIR "/sane/");
        write(folder.filePath(QStringLiteral("dll.conf")), withBackend ? read(source + "dll.conf") : QByteArray());
        write(folder.filePath(QStringLiteral("test.conf")), read(source + "test.conf") + extra.join('\n').toUtf8() + '\n');
    }

private:
    static QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
};

// The test backend opens a device only once at a time: when it opens now, whoever had
// it before has closed it.
inline bool TestDeviceIsClosed(const QString& name = QStringLiteral("test:0")) {
    try {
        ScannerDevice again(name);
        return true;
    } catch (const ScannerError&) {
        return false;
    }
}

}  // namespace vmd
