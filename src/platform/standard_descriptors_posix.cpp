#include "platform/standard_descriptors.h"

#ifndef _WIN32

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
bool stdin_closed = false;
}  // namespace

void EnsureStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 0) stdin_closed = true;
        // The descriptors below `fd` are open, so `fd` is the lowest free one
        // and open() hands out exactly it. A root without /dev/null (a static
        // binary runs in one) still gets the place taken, by a descriptor
        // that can neither be read nor written.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == fd) continue;
        if (::fcntl(fd, F_GETFD) == -1) ::open("/", O_PATH);
    }
}

bool StandardInputWasClosed() { return stdin_closed; }

}  // namespace platform

#endif  // _WIN32
