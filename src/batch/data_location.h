#pragma once
// The Temp folder of the program's data folder, found as vmd finds it.
#include <string>

namespace vmd {

// VMD_DATA_DIR when set, else the folder of this program when writable, else the user's
// data location of "Vermada" (QCoreApplication must exist), followed by "/Temp".
std::string ProgramTempFolder();

}  // namespace vmd
