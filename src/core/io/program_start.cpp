#include "core/io/program_start.h"

#include <signal.h>
#include <sys/stat.h>

#include "core/io/file_writer.h"

namespace gc {

namespace {

extern "C" void EndAfterCleanUp(int sig) {
    CleanUpInterruptedSaves();
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void PrepareSavingAtProgramStart() {
    const mode_t mask = umask(0);
    umask(mask);
    SetFileCreationMask(mask);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = EndAfterCleanUp;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        sigaddset(&action.sa_mask, SIGHUP);
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace gc
