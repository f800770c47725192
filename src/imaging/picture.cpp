#include "imaging/picture.h"

#include <QImageReader>
#include <QImageWriter>

namespace vmd {

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture LoadPicture(const QString& path, QString* error, const ProgressCallback& progress) {
    if (progress) progress(0);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = QStringLiteral("画像ファイル '%1' を読み込めませんでした。").arg(path);
        return {};
    }
    if (progress) progress(100);
    return Picture(image.convertToFormat(QImage::Format_RGB32));
}

bool SaveJpeg(const Picture& p, const QString& path, int quality, QString* error) {
    QImageWriter w(path, "jpeg");
    w.setQuality(quality);
    if (w.write(p.image())) return true;
    if (error) *error = w.errorString();
    return false;
}

bool SaveBmp(const Picture& p, const QString& path, QString* error) {
    QImageWriter w(path, "bmp");
    if (w.write(p.image())) return true;
    if (error) *error = w.errorString();
    return false;
}

int32_t ImageCheckSum(const Picture&) { return 0; }

}  // namespace vmd
