#include "platform/rtl/ProcessStart.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace corvane::rtl {

#ifdef _WIN32

void openClosedStandardStreams() noexcept {}

void ignoreBrokenPipe() noexcept {}

#else

void openClosedStandardStreams() noexcept {
    for (int wanted = STDIN_FILENO; wanted <= STDERR_FILENO; ++wanted) {
        if (fcntl(wanted, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is taken, which is `wanted` as long as the lower ones are open.
        const int opened = open("/dev/null", wanted == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != wanted) {
            dup2(opened, wanted);
            close(opened);
        }
    }
}

void ignoreBrokenPipe() noexcept {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

#endif

}  // namespace corvane::rtl
