#pragma once
// The program's data folder and its Temp folder, found as vmd finds them.
#include <string>

namespace vmd {

// VMD_DATA_DIR when set, else the folder of this program when writable, else the user's
// data location of "Vermada" (QCoreApplication must exist).
std::string ProgramDataFolder();

// ProgramDataFolder() followed by "/Temp".
std::string ProgramTempFolder();

}  // namespace vmd
