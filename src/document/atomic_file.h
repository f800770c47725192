#pragma once
// Whole-file reads and replace-by-rename writes: the work files, vmd.ini and every file
// the program exports.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vmd {

// Replaces `path` with `bytes`. The bytes go to a temporary file in the same folder
// (".<name>.XXXXXX.tmp"), are flushed to the disk and the temporary file is renamed
// over `path`, so a crash or a full disk leaves either the old or the new file,
// never a mixture. On failure the old file is untouched, the temporary file is
// removed and a FileError naming `path` is thrown, its reason in Japanese for the
// common causes.
// A symbolic link stays: the file at the end of its chain is replaced, the temporary
// file beside it. A device, named pipe or socket under the name is written into
// directly (a pipe without a reader is a failure, not a wait); a folder is a failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// WriteFileAtomically that returns the errno of a failure instead of throwing; 0 on success.
int TryWriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that WriteFileAtomically leaves when the program is killed
// between creating and renaming them: regular files in `folder` named like our own
// temporaries (".<target>.XXXXXX.tmp"; only those of `target` when it is not empty)
// whose last write is at least a minute before `now`, so that a save still running in
// another copy of the program keeps its file. Returns the number of files removed;
// a folder that cannot be read removes nothing.
int RemoveStaleTemporaries(const std::string& folder, const std::string& target, std::time_t now);

// RemoveStaleTemporaries for the temporaries a write of `path` leaves: in the folder the
// temporary goes to (that of a link's target), of that file's name only.
int RemoveStaleTemporariesOf(const std::string& path, std::time_t now);

// Renames a damaged file out of the way: to its name + ".damaged-YYYYMMDD-HHMMSS" (local
// time of `now`), with "-2", "-3"... added when that name is taken. Returns the new
// path, or "" when the file could not be renamed.
std::string SetDamagedFileAside(const std::string& path, std::time_t now);

// True when `path` is a regular file (links followed).
bool RegularFileExists(const std::string& path);

// The whole content of `path`; nullopt when there is no regular file there. A file
// that cannot be read, or is larger than maxBytes, is a FileError.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes);

// Copies `from` over `to` with WriteFileAtomically. FileError when `from` is missing.
void CopyFileAtomically(const std::string& from, const std::string& to, size_t maxBytes);

// Removes `path` when it is there. FileError when it is there and stays.
void RemoveFileIfPresent(const std::string& path);

}  // namespace vmd
