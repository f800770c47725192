#pragma once
// The working set (n.tmp, 0.tmp, 6.tmp) and the per-picture copies key[i].tmp in
// the Temp folder. Each file is written to a temporary file in the same folder and
// renamed over the old one, so a crash never leaves a half-written working set.
// The byte layout of the files is in setting_file.h.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/prompt.h"

namespace vmd {

// Writes the current plane to n.tmp (n = 1..5) and the cross line to 6.tmp (n = 4, 5)
// or 0.tmp. The caller makes the right plane current first. W and H are the values
// of the two box texts. On a write failure shows "設定情報を作業ファイルに保存できませんでした."
// through `prompter` and returns false; a file that could not be replaced keeps its
// old content (a setting file already replaced before the cross-line file failed
// stays replaced).
bool SaveTemp(Document& doc, const std::string& tempFolder, int32_t n, Prompter& prompter);

// Empties the current plane (flags, lists, cross line, selection; W and H back to
// "1000"; in settings 1 to 3 the neighbour rectangle too), then reads n.tmp
// (n = 1..5), the matching cross-line file and, for n = 1 or 2, the neighbour
// setting's rectangle from (3 - n).tmp. For n = 4 and 5 the neighbour rectangle is
// the other plane, which SwapBDS keeps; the two-plane load is LoadTemp(5) with
// plane 2 current, SwapBDS, LoadTemp(4). The box
// texts get the stored W and H as their shortest decimal text; the derived
// calibration is recomputed when a reference rectangle was loaded; Changed keeps the
// value it had before the call.
//
// True when n.tmp existed (even when its version is not read), or, for n = 1 or 2,
// when the neighbour's file existed.
//
// Turning the three view switches (distances, areas, reference) back on is part of a
// load, but they belong to the window: the caller does that.
//
// Every file is read completely and checked before anything is put into the
// document. A damaged setting or cross-line file is a FileError naming the file, on
// the trail as "LoadTemp"; the document then stays emptied, never partly filled
// from the damaged file. A file of another version is ignored (the setting starts
// empty). A neighbour file that is damaged is ignored here; it is reported when its
// own setting is loaded.
bool LoadTemp(Document& doc, const std::string& tempFolder, int32_t n);

// The per-picture key: file name without folder and extension, "_", checksum.
std::string WorkFileKey(const std::string& imageFileName, int32_t checkSum);

// When Changed is 1, asks whether to keep the settings of the shown picture and, on
// Yes, copies each existing i.tmp (i = 0..6) to key[i].tmp. When the picture's kept
// copies could not be loaded (KeptCopiesUnread), a second question asks before they
// are replaced; No leaves them. A copy that fails does not stop the others; afterwards
// one FileError lists the failures ("SaveSet").
void SaveSet(Document& doc, const std::string& tempFolder, Prompter& prompter);

// Makes the picture's copies the working set: key[i].tmp is copied over i.tmp, and
// i.tmp is deleted where no copy exists. A copy that fails removes i.tmp too, so the
// previous picture's file can never pass as this picture's; the others go on, and
// afterwards one FileError lists the failures ("LoadSet") and KeptCopiesUnread is set.
void LoadSet(Document& doc, const std::string& tempFolder);

// LoadSet for the copies kept under `key` in `tempFolder`, put as the working set into
// `workFolder` (the same folder for LoadSet; another one for a reader that must leave
// the program's working set alone). Returns how many kept copies there were.
int LoadSetInto(const std::string& key, const std::string& tempFolder, const std::string& workFolder);

}  // namespace vmd
