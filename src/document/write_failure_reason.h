#pragma once
// Why a file could not be written, in the words of the program's messages.
#include <string>

namespace vmd {

// The reason for an errno of a failed create, write or rename: a Japanese sentence for the
// causes a user meets and can fix (a missing folder, no permission, a full disk, a
// read-only disk, a folder in the way), the system's own text for the rest.
std::string WriteFailureReason(int err);

}  // namespace vmd
