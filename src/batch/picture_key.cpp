/*
 * Passes the path to PictureFileCheckSum as a QString and returns its result; *error is written
 * only on failure, and may be null.
 */
#include "batch/picture_key.h"

#include <QString>

#include "imaging/file_checksum.h"

namespace vmd {

std::optional<int32_t> PictureCheckSum(const std::string& path, std::string* error) {
    QString reason;
    const std::optional<int32_t> sum = PictureFileCheckSum(QString::fromStdString(path), &reason);
    if (!sum && error) *error = reason.remove(QLatin1Char('\n')).toStdString();  // Japanese sentences join without a space
    return sum;
}

}  // namespace vmd
