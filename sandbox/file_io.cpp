/*
 * Small file helpers, each returning false with the path and the system's error text in `error` on
 * failure. ReadWholeFile reads a file's bytes unchanged. WriteFileAtomically writes to a uniquely
 * named temporary file beside the target, flushes it, then renames it over the target. PathExists
 * asks stat. MakeDirectories creates each missing folder of a path from the top down.
 */
#include "sandbox/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sandbox/text_util.h"

namespace sandbox {

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    content = ss.str();
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, unsigned mode, std::string& error) {
    // The temporary file sits in the target's folder, so the rename stays within one file system.
    const std::string tmp = path + ".tmp-" + RandomHex(6);
    // O_EXCL makes open fail rather than reuse a file that already has the temporary name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, mode);
    size_t done = 0;
    // write may write less than asked, so the loop resumes at `done`, and a call interrupted by a
    // signal is retried.
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // fsync before rename makes the data durable before the target name points at it.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool MakeDirectories(const std::string& path, unsigned mode, std::string& error) {
    if (path.empty()) return true;
    std::string partial;
    size_t pos = 0;
    // Example: "/a/b" visits "/a" then "/a/b", and "a/b" visits "a" then "a/b"; searching from pos
    // + 1 skips a leading slash. Existing folders are skipped, and EEXIST is tolerated when
    // another process creates a folder first.
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || PathExists(partial)) continue;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            error = "cannot create the folder " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace sandbox
