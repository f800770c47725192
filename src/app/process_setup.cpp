/*
 * Makes the whole process ignore SIGXFSZ by installing SIG_IGN through sigaction.
 */
#include "app/process_setup.h"

#include <csignal>

namespace vmd {

void PrepareProcess() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace vmd
