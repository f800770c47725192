#include "imaging/file_checksum.h"

#include <QFile>
#include <QFileInfo>

#include "imaging/jpeg_checksum.h"
#include "imaging/picture.h"

namespace vmd {

std::optional<int32_t> PictureFileCheckSum(const QString& path, QString* error) {
    QFile file(path);
    // Only a regular file is opened here: opening a named pipe would wait for a writer.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (const auto sum = JpegCheckSum(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
            return sum;
    }
    // Everything the short way is unsure of goes the way opening the picture goes.
    const Picture picture = LoadPicture(path, error);
    if (picture.isNull()) return std::nullopt;
    return ImageCheckSum(picture);
}

}  // namespace vmd
