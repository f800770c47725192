#pragma once
// Reading the current setting of a document from a working set, as switching to it
// or opening a picture does.
#include <string>

#include "document/document.h"

namespace vmd {

// Loads doc.CurrentSetting from the working set in `folder` and recomputes what
// depends on it (calibration, corrected points). In the two-plane setting plane 2 is
// read first, so that plane 1 ends current with plane 2 parked; a damaged plane 2
// stays empty while plane 1 is read all the same, and its error is raised afterwards.
void ReadSetting(Document& doc, const std::string& folder);

}  // namespace vmd
