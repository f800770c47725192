#pragma once
// The picture: a value type wrapping a QImage, and its loading, saving and checksum.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace vmd {

using ProgressCallback = std::function<void(int percent)>;  // 0..100

// A null Picture means that no picture is open. Copies share the pixels (QImage is
// implicitly shared), so passing a Picture around never copies the picture itself.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// JPEG through TurboJPEG with the EXIF orientation applied, everything else through
// QImageReader with its automatic transform. On failure: a null Picture and a Japanese
// message in *error naming the file and the reason.
Picture LoadPicture(const QString& path, QString* error = nullptr, const ProgressCallback& progress = {});
// Saving writes like WriteFileAtomically: the old file stays whole on a failure, a link
// stays a link, a device or pipe is written into. On failure false and a Japanese
// message in *error naming the file and the reason.
bool SaveJpeg(const Picture& p, const QString& path, int quality = 75, QString* error = nullptr);
bool SaveBmp(const Picture& p, const QString& path, QString* error = nullptr);

// Unsigned sum of bytes 0..100 of the picture laid out as a packed DIB (40-byte
// BITMAPINFOHEADER, then bottom-up BGR rows padded to 4 bytes). 0 for a null picture.
int32_t ImageCheckSum(const Picture& p);

}  // namespace vmd
