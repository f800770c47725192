/*
 * Builds names for new picture files and writes the pictures in the chosen format. The caller maps
 * the dialog's entry to a PictureType, fits the path's extension to it and passes the same type on
 * for saving; SavePictureAs itself does not look at the extension.
 */
#include "imaging/picture_file_name.h"

#include <QDir>
#include <QFileInfo>

namespace vmd {

namespace {

// The filter list and the lookup share these strings, because an entry is recognised by exact
// comparison.
const QString kJpegEntry = QStringLiteral("jpeg files (*.jpg)");
const QString kBmpEntry = QStringLiteral("bmp files (*.bmp)");
constexpr int kJpegQuality = 75;

}  // namespace

QString PictureTypeFilter() { return kJpegEntry + QStringLiteral(";;") + kBmpEntry; }

std::optional<PictureType> PictureTypeOfFilter(const QString& entry) {
    if (entry == kJpegEntry) return PictureType::Jpeg;
    if (entry == kBmpEntry) return PictureType::Bmp;
    return std::nullopt;
}

QString FreeNumberedName(const QString& folder, const QString& stem) {
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name = stem + QStringLiteral("_%1").arg(n);
        if (!QFileInfo::exists(dir.filePath(name + QStringLiteral(".bmp"))) &&
            !QFileInfo::exists(dir.filePath(name + QStringLiteral(".jpg"))))
            return name;
    }
}

QString WithTypeExtension(const QString& path, PictureType type) {
    const QString extension = type == PictureType::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "/p.d/abc" the last dot (2) lies before the last slash (4), so it belongs to a folder and
    // the path stays whole.
    const QString base = dot > slash ? path.left(dot) : path;
    return base + extension;
}

bool SavePictureAs(const Picture& picture, const QString& path, PictureType type, QString* error) {
    return type == PictureType::Jpeg ? SaveJpeg(picture, path, kJpegQuality, error) : SaveBmp(picture, path, error);
}

}  // namespace vmd
