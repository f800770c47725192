#include "batch/picture_key.h"

#include <QString>

#include "imaging/picture.h"

namespace vmd {

std::optional<int32_t> PictureCheckSum(const std::string& path, std::string* error) {
    QString reason;
    const Picture picture = LoadPicture(QString::fromStdString(path), &reason);
    if (picture.isNull()) {
        if (error) *error = reason.remove(QLatin1Char('\n')).toStdString();  // Japanese sentences join without a space
        return std::nullopt;
    }
    return ImageCheckSum(picture);
}

}  // namespace vmd
