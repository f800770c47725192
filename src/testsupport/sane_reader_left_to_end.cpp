// Linked into every test program that scans with SANE's `test` backend (those that
// include test_scanners.h): the backend's reader thread is left to end by itself and is
// never cancelled.
//
// The backend stops its reader thread with pthread_cancel as soon as the last byte of a
// page is read, and its threads are cancelled asynchronously. A cancel that lands while
// the reader frees its buffer leaves the reader's malloc arena locked: the reader then
// hangs in its next free on the way out, and the scan with it in pthread_join (on a busy
// machine about once in 400 scans). The backend's options and test.conf offer no way
// around it: whether the reader is a thread or a process is fixed when SANE is built,
// and Debian builds it with threads.
//
// The reader needs no cancel: by then it has written the whole page, or the backend has
// closed the pipe it writes to before it waits for it, so that its next write fails and
// it returns. So these programs do not send the cancel at all. Nothing else in them
// cancels a thread. The measuring program itself keeps the real pthread_cancel; a scan
// that hangs there is left behind by ScanJob.
#include <dlfcn.h>
#include <pthread.h>

#include "testsupport/test_scanners.h"

extern "C" int pthread_cancel(pthread_t) { return 0; }

namespace vmd {

bool SaneReadersAreLeftToEnd() {
    // What a library loaded later gets when it asks for pthread_cancel.
    return dlsym(RTLD_DEFAULT, "pthread_cancel") == reinterpret_cast<void*>(&pthread_cancel);
}

}  // namespace vmd
