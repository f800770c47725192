#pragma once
// The working set (n.tmp, 0.tmp, 6.tmp) and the per-picture copies key[i].tmp in
// the Temp folder. Each file is written to a temporary file in the same folder and
// renamed over the old one, so a crash never leaves a half-written working set.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/prompt.h"

namespace vmd {

// Writes the current plane to n.tmp and the cross line to 6.tmp (n = 4, 5) or 0.tmp.
// On failure shows "設定情報を作業ファイルに保存できませんでした." and returns false.
bool SaveTemp(Document& doc, const std::string& tempFolder, int32_t n, Prompter& prompter);

// Reads n.tmp, the matching cross-line file and, for n = 1 or 2, the neighbour
// setting's rectangle; recalculates; keeps Changed. The caller turns the three view
// switches back on. True when n.tmp (or, for n = 1, 2, the neighbour's file) existed.
// A damaged file is a FileError on the trail ("LoadTemp"); the document is then the
// emptied one, never partly filled from the damaged file.
bool LoadTemp(Document& doc, const std::string& tempFolder, int32_t n);

// The per-picture key: file name without folder and extension, "_", checksum.
std::string WorkFileKey(const std::string& imageFileName, int32_t checkSum);

// Offers (when Changed) to keep the working set as the picture's copies.
void SaveSet(const Document& doc, const std::string& tempFolder, Prompter& prompter);
// Makes the picture's copies the working set; deletes i.tmp where no copy exists.
void LoadSet(const Document& doc, const std::string& tempFolder);

}  // namespace vmd
