/*
 * Tests the naming of new picture files and what saving them leaves on disk. The naming tests run
 * tables of inputs and expected names, with real files where existence matters. The saving tests
 * write a small 13 x 7 picture and read it back with Qt's reader, then try missing folders, a link
 * and a device to pin down the exact messages.
 */
#include "imaging/picture_file_name.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace vmd {
namespace {

// Creates an empty file, which is enough because the search for a free name asks whether a file
// exists and not what it holds. The file is closed when f goes out of scope.
bool Touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// With Scan_1.bmp and Scan_2.jpg present, one extension blocks 1 and the other blocks 2, so 3 is
// the answer. Scan_2.jpg alone gives 1, since gaps are filled before higher numbers are tried.
TEST(FreeNumberedName, SmallestNumberFreeUnderBothExtensions) {
    struct Case {
        QStringList present;
        const char* stem;
        const char* expected;
    } cases[] = {
        {{}, "Scan", "Scan_1"},
        {{"Scan_1.bmp", "Scan_2.jpg"}, "Scan", "Scan_3"},
        {{"Scan_2.jpg"}, "Scan", "Scan_1"},
        {{"wall_1.jpg", "wall_1.bmp", "wall_3.bmp"}, "wall", "wall_2"},
        // other extensions and other stems do not count
        {{"wall_1.png", "wall_1", "walls_1.jpg", "wall_1.jpg.txt"}, "wall", "wall_1"},
        {{"写真_1.jpg"}, "写真", "写真_2"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that files of an earlier case cannot block a number.
        QTemporaryDir dir;
        for (const QString& name : c.present) ASSERT_TRUE(Touch(dir.filePath(name)));
        EXPECT_EQ(FreeNumberedName(dir.path(), QString::fromUtf8(c.stem)), QString::fromUtf8(c.expected))
            << c.present.join(' ').toStdString();
    }
}

TEST(WithTypeExtension, TheChosenTypeReplacesTheLastExtension) {
    struct Case {
        const char* path;
        PictureType type;
        const char* expected;
    } cases[] = {
        {"/p/abc.jpg", PictureType::Bmp, "/p/abc.bmp"},
        {"/p/abc.bmp", PictureType::Jpeg, "/p/abc.jpg"},
        {"/p/abc", PictureType::Jpeg, "/p/abc.jpg"},
        {"/p/my.photo.png", PictureType::Bmp, "/p/my.photo.bmp"},
        {"/p.d/abc", PictureType::Bmp, "/p.d/abc.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithTypeExtension(QString::fromUtf8(c.path), c.type), QString::fromUtf8(c.expected)) << c.path;
}

TEST(PictureTypeOfFilter, EachEntryOfTheListNamesItsType) {
    const QStringList entries = PictureTypeFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(entries, QStringList({"jpeg files (*.jpg)", "bmp files (*.bmp)"}));
    EXPECT_EQ(PictureTypeOfFilter(entries[0]), PictureType::Jpeg);
    EXPECT_EQ(PictureTypeOfFilter(entries[1]), PictureType::Bmp);
    EXPECT_EQ(PictureTypeOfFilter(QStringLiteral("All files (*)")), std::nullopt);
}

TEST(SavePictureAs, TheTypeDecidesTheFormatWhateverTheName) {
    QImage image(13, 7, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    QTemporaryDir dir;
    const struct {
        PictureType type;
        const char* format;
    } cases[] = {{PictureType::Jpeg, "jpeg"}, {PictureType::Bmp, "bmp"}};
    for (const auto& c : cases) {
        // The extension .bin belongs to neither type, so the format found can come from the type
        // argument alone.
        const QString path = dir.filePath(QStringLiteral("out_%1.bin").arg(c.format));
        QString error;
        ASSERT_TRUE(SavePictureAs(Picture(image), path, c.type, &error)) << error.toStdString();
        QImageReader reader(path);
        // Makes the reader go by the file's bytes and ignore its name.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        EXPECT_EQ(reader.size(), QSize(13, 7));
    }
    QString error;
    EXPECT_FALSE(SavePictureAs(Picture(image), dir.filePath(QStringLiteral("no/such/folder/x.jpg")), PictureType::Jpeg,
                               &error));
    EXPECT_FALSE(error.isEmpty());
}

// A cut-out range or a scanned page is written as the exports are: a link stays a link,
// a device is written into and its failure reported, the reason in Japanese, and no
// temporary file stays behind.
TEST(SavePictureAs, WhatTheNamePointsAtDecidesWhereThePictureGoes) {
    QImage image(13, 7, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.jpg")), link = dir.filePath(QStringLiteral("link.jpg"));
    // The target does not exist yet: the link dangles until the save creates the file behind it.
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(SavePictureAs(Picture(image), link, PictureType::Jpeg, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QImageReader(target).size(), QSize(13, 7));

    EXPECT_FALSE(SavePictureAs(Picture(image), dir.filePath(QStringLiteral("no/x.jpg")), PictureType::Jpeg, &error));
    EXPECT_EQ(error, QStringLiteral("画像ファイル '%1' を保存できませんでした。\n保存先のフォルダがありません。")
                         .arg(dir.filePath(QStringLiteral("no/x.jpg"))));

    const QString full = dir.filePath(QStringLiteral("full"));
    // Character device 1,7 is Linux's full device, where a write fails for want of space. Creating
    // it usually takes root rights; where mknod fails, this part is skipped.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        for (const PictureType type : {PictureType::Jpeg, PictureType::Bmp}) {
            error.clear();
            EXPECT_FALSE(SavePictureAs(Picture(image), full, type, &error));
            EXPECT_EQ(error, QStringLiteral("画像ファイル '%1' を保存できませんでした。\nディスクに空きがありません。").arg(full));
            // lstat looks at the name itself. It must still be the device, not a regular file put
            // in its place.
            struct stat st;
            ASSERT_EQ(::lstat(QFile::encodeName(full).constData(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode));
        }
    }
    // Target and link make two entries, the device a third if it could be made. Hidden and System
    // are listed too, so that a leftover temporary file with a leading dot would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              QFileInfo::exists(full) ? 3 : 2);
}

}  // namespace
}  // namespace vmd
