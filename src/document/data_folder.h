#pragma once
// Where the program keeps vmd.ini and its Temp folder.
#include <string>

namespace vmd {

// `given` when it is not empty; else the program's own folder when that is a writable
// folder (a program run where it was built or unpacked); else the user's data location
// (an installed program). The programs of the delivery that read the kept measurements
// all choose by this rule, so they find the same files.
std::string ChooseDataFolder(const std::string& exeFolder, const std::string& given,
                             const std::string& userDataLocation);

}  // namespace vmd
