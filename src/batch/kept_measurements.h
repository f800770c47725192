#pragma once
// The measurements the program keeps, read without the program: from a working set
// (N.tmp, 0.tmp, ...) or from a picture's kept copies (key[i].tmp), for one setting,
// exactly as switching to the setting or opening the picture brings them back.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "geometry/errors.h"

namespace vmd {

// No kept copy exists for the picture.
class NothingKeptError : public FileError {
public:
    using FileError::FileError;
};

// The setting `setting` (1..4) of the working set in `folder`; in the two-plane setting
// plane 1 is current. The files are read through a private copy, so the folder stays
// exactly as it is. FileError for a damaged file.
Document ReadWorkingSet(const std::string& folder, int32_t setting);

// The setting of the copies kept in `tempFolder` for the picture file `picturePath`
// with checksum `checkSum`. The copies are read through a private working set, so the
// program's own working set stays as it is; errors name the kept copies.
// NothingKeptError when the picture has no kept copy, FileError for a damaged one.
Document ReadKeptMeasurements(const std::string& tempFolder, const std::string& picturePath, int32_t checkSum,
                              int32_t setting);

}  // namespace vmd
