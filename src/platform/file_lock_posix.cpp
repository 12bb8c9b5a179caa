/*
 * Implements FileLock on POSIX with flock on the lock file. Lock opens or creates that file and
 * waits for an exclusive lock, keeping the descriptor in fd_ while it is held. Unlock releases the
 * lock and closes the descriptor, and the destructor calls Unlock.
 */
#include "platform/file_lock.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool FileLock::Lock(std::string& error) {
    if (fd_ >= 0) return true;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "open " + path_ + ": " + std::strerror(errno);
        return false;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error = "lock " + path_ + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Unlock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform

#endif  // _WIN32
