#pragma once
// Settings of the whole process, made once at the start of main().
namespace vmd {

// A write past the user's file-size limit (ulimit -f) would otherwise end the program
// with SIGXFSZ in the middle of a save, and again on every restart that copies the same
// file. Ignored, the write fails with EFBIG and takes the normal "could not save" path.
void PrepareProcess();

}  // namespace vmd
