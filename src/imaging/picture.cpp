/*
 * Loads picture files into 32-bit pictures and saves them as JPEG or BMP. A load reads the whole
 * file, checks its header before anything is decoded, then sends JPEG data to the program's own
 * decoder and everything else to Qt; either way the picture is turned upright by its metadata.
 * Each step that fails hands back a reason, which is wrapped with the file's path into one
 * Japanese message for the caller, together with a null picture. Both save functions share one
 * encoder that works in memory before the file is touched.
 */
#include "imaging/picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>

#include "document/atomic_file.h"
#include "document/write_failure_reason.h"
#include "imaging/bmp_check.h"
#include "imaging/exif_orientation.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/jpeg_header.h"

namespace vmd {
namespace {

QString LoadFailure(const QString& path, const QString& reason) {
    // Both values go into one arg call, so a "%2" inside the path is kept as text and not replaced
    // by the reason.
    return QStringLiteral("画像ファイル '%1' を読み込めませんでした。\n%2").arg(path, reason);
}

// Encoded in memory and written as every file of the program is: through a temporary
// renamed over the old file, so a failure leaves the old picture whole; a link stays.
bool SaveEncoded(const Picture& p, const QString& path, const char* format, int quality, QString* error) {
    // Stays empty as long as nothing has failed; the end of the function takes an empty reason for
    // success.
    QString reason;
    if (p.isNull()) {
        reason = QStringLiteral("画像がありません。");
    } else {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (quality >= 0) writer.setQuality(quality);
        if (!writer.write(p.image())) {
            // The file is written only once encoding has succeeded, so a picture that cannot be
            // encoded never reaches the old file. A non-zero result is the error code.
            reason = writer.errorString();
        } else if (const int err = TryWriteFileAtomically(QFile::encodeName(path).toStdString(),
                                                          std::string_view(bytes.constData(), size_t(bytes.size())))) {
            reason = QString::fromStdString(WriteFailureReason(err)) + QStringLiteral("。");
        }
    }
    if (reason.isEmpty()) return true;
    if (error) *error = QStringLiteral("画像ファイル '%1' を保存できませんでした。\n%2").arg(path, reason);
    return false;
}

const QString kTruncated = QStringLiteral("画像データが途中で切れています。");

// The limit appears twice, grouped in digits the Japanese way and in whole megapixels, where the
// integer division drops any remainder.
QString TooManyPixels(qint64 width, qint64 height) {
    return QStringLiteral("画像が大きすぎます（%1 × %2 画素）。開ける画像は %3 画素（%4 メガピクセル）までです。")
        .arg(width)
        .arg(height)
        .arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(kMaxPicturePixels))
        .arg(kMaxPicturePixels / 1'000'000);
}

// Why a header is refused before decoding; empty when it is not.
QString HeaderReason(const HeaderCheck& c, qint64 fileSize) {
    // Without a default label the compiler can warn when a new verdict has no message here.
    switch (c.verdict) {
    case HeaderCheck::Ok: return {};
    case HeaderCheck::Truncated: return kTruncated;
    case HeaderCheck::Unsupported:
        return QStringLiteral("この形式の BMP には対応していません（1 画素 %1 ビット）。").arg(c.bits);
    case HeaderCheck::TooManyPixels: return TooManyPixels(c.width, c.height);
    case HeaderCheck::Implausible:
        return QStringLiteral("画像データが壊れています。%1 バイトのファイルに %2 × %3 画素の画像は入りません。")
            .arg(fileSize)
            .arg(c.width)
            .arg(c.height);
    }
    return {};
}

// The decoder's detail is shown only in the default case, which also takes in Ok, so this is to be
// called after a failure only.
QString JpegReason(JpegResult r, const QString& detail) {
    switch (r) {
    case JpegResult::Truncated: return kTruncated;
    case JpegResult::TooLarge: return QStringLiteral("画像が大きすぎて読み込めません。");
    default: return QStringLiteral("画像データが壊れています。（%1）").arg(detail);
    }
}

// Everything that is not a JPEG.
QImage ReadWithQt(const QString& path, QString* reason) {
    // Qt counts this limit in MiB and keeps one for the whole process, hence the shift by 20:
    // 268,435,456 bytes become 256.
    if (QImageReader::allocationLimit() < int(kMaxPictureBytes >> 20))
        QImageReader::setAllocationLimit(int(kMaxPictureBytes >> 20));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size comes from the header without decoding. Some formats cannot tell it; then the pixel
    // check is passed over and Qt's allocation limit is what remains.
    const QSize claimed = reader.size();
    // Widened before multiplying: 50,000 x 50,000 is 2,500,000,000, more than a 32-bit int holds.
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > kMaxPicturePixels) {
        *reason = TooManyPixels(claimed.width(), claimed.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = reader.error() == QImageReader::UnsupportedFormatError
                      ? QStringLiteral("画像の形式を認識できません。")
                      : QStringLiteral("画像データを読み取れません。（%1）").arg(reader.errorString());
        return {};
    }
    return image;
}

}  // namespace

// A null image stays null, which is how callers recognise a failed load. Converting to RGB32 gives
// up any alpha channel.
Picture::Picture(QImage image) : image_(std::move(image)) {
    // The view and the checksum work on 32-bit pixels; a picture already in that form is kept as is.
    if (!image_.isNull() && image_.format() != QImage::Format_RGB32)
        image_ = std::move(image_).convertToFormat(QImage::Format_RGB32);
}

// Progress runs 0, 10 after reading, 90 after a JPEG is decoded, and 100; other formats go from 10
// straight to 100, and a failure sets it back to 0.
Picture LoadPicture(const QString& path, QString* error, const ProgressCallback& progress) {
    const auto fail = [&](const QString& reason) {
        if (error) *error = LoadFailure(path, reason);
        if (progress) progress(0);
        return Picture();
    };
    if (progress) progress(0);
    QFile file(path);
    const QFileInfo info(path);
    // These three tests depend on their order: a folder is not a file either, something that
    // exists but is neither is a device or pipe, and what is left is missing. They come before
    // open, which could block on a pipe.
    if (info.isDir()) return fail(QStringLiteral("ファイルではなくフォルダです。"));
    if (!info.isFile() && info.exists()) return fail(QStringLiteral("通常のファイルではありません。"));
    if (!info.isFile()) return fail(QStringLiteral("ファイルが見つかりません。"));
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("ファイルを開けません。（%1）").arg(file.errorString()));
    if (file.size() == 0) return fail(QStringLiteral("ファイルが空です。"));
    // Read, not mapped: a mapped file that another program shortens while it is decoded
    // would end the program with a bus error instead of a message.
    const QByteArray buffer = file.readAll();
    // The size was not zero above, so an empty buffer here means that reading failed.
    if (buffer.isEmpty()) return fail(QStringLiteral("ファイルを読み込めません。（%1）").arg(file.errorString()));
    const uchar* data = reinterpret_cast<const uchar*>(buffer.constData());
    const size_t size = size_t(buffer.size());
    if (progress) progress(10);

    QImage image;
    QString reason;
    // Anything that is not a JPEG goes through the BMP check, whatever its format, and gets to Qt
    // only with the verdict Ok.
    const HeaderCheck header = LooksLikeJpeg(data, size) ? CheckJpegHeader(data, size) : CheckBmpHeader(data, size);
    if (header.verdict != HeaderCheck::Ok) return fail(HeaderReason(header, qint64(size)));
    if (LooksLikeJpeg(data, size)) {
        const JpegResult r = DecodeJpeg(data, size, &image, &reason);
        if (r != JpegResult::Ok) return fail(JpegReason(r, reason));
        if (progress) progress(90);
        // The JPEG decoder's picture is turned here; for other formats Qt has already done it
        // through setAutoTransform, so no picture is turned twice.
        image = ApplyExifOrientation(std::move(image), ExifOrientation(data, size));
    } else {
        image = ReadWithQt(path, &reason);
    }
    if (image.isNull()) return fail(reason);
    Picture picture(std::move(image));
    if (progress) progress(100);
    return picture;
}

bool SaveJpeg(const Picture& p, const QString& path, int quality, QString* error) {
    return SaveEncoded(p, path, "jpeg", quality, error);
}

// The -1 leaves the writer's quality setting untouched.
bool SaveBmp(const Picture& p, const QString& path, QString* error) { return SaveEncoded(p, path, "bmp", -1, error); }

}  // namespace vmd
