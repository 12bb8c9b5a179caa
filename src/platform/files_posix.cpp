/*
 * Implements the file helpers on POSIX. Every bounded read goes through ReadDescriptorAtMost,
 * which checks a regular file's size before reading and otherwise stops one byte past the bound.
 * WriteFileAtomic first asks ReplacementTarget where to write, then creates a temporary file
 * beside that target, writes it, syncs it and renames it over the target, while DeferTermination
 * holds back terminating signals. CanReplaceFile runs the same check alone, so both functions
 * refuse the same paths with the same text.
 */
#include "platform/files.h"

#ifndef _WIN32

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/standard_descriptors.h"

namespace platform {

namespace {
std::string SystemError(const std::string& op, const std::string& path, int err) {
    return op + " " + path + ": " + std::strerror(err);
}
}  // namespace

bool ReadFile(const std::string& path, std::string& content, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("open", path, errno);
        return false;
    }
    content.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemError("read", path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        content.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

BoundedRead ReadFileAtMost(const std::string& path, std::size_t limit, std::string& content, std::string& error) {
    content.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("open", path, errno);
        return BoundedRead::kFailed;
    }
    const BoundedRead outcome = ReadDescriptorAtMost(fd, path, limit, content, error);
    ::close(fd);
    return outcome;
}

BoundedRead ReadDescriptorAtMost(int fd, const std::string& name, std::size_t limit, std::string& content,
                                 std::string& error) {
    content.clear();
    struct stat st;
    // If fstat fails, the size check is skipped and the loop's bound still applies. Example with
    // limit 100: a 101-byte file is refused here without any read, and content stays empty from
    // the clear above.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        return BoundedRead::kTooLarge;
    }
    char buf[65536];
    for (;;) {
        // One byte past the bound is enough to know it was passed.
        const std::size_t left = limit - content.size();
        // Example with limit 100: the first want is 101, and a 100-byte file yields 100. Then left
        // is 0 and want is 1, which reads 0 and ends with kOk.
        const std::size_t want = left < sizeof buf ? left + 1 : sizeof buf;
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemError("read", name, errno);
            content.clear();
            return BoundedRead::kFailed;
        }
        if (n == 0) break;
        if (content.size() + static_cast<std::size_t>(n) > limit) {
            // Both the partial text and its memory are dropped, so a refused input does not keep a
            // large buffer.
            content.clear();
            content.shrink_to_fit();
            return BoundedRead::kTooLarge;
        }
        content.append(buf, static_cast<std::size_t>(n));
    }
    return BoundedRead::kOk;
}

BoundedRead ReadStandardInputAtMost(std::size_t limit, std::string& content, std::string& error) {
    content.clear();
    if (StandardInputWasClosed()) {
        error = SystemError("read", "standard input", EBADF);
        return BoundedRead::kFailed;
    }
    return ReadDescriptorAtMost(STDIN_FILENO, "standard input", limit, content, error);
}

namespace {

// Holds back the signals that end a run (Ctrl-C among them) while a file is
// written: one that arrives meanwhile takes effect when the write is done, so
// neither a half-written file nor a stray temporary file is left behind.
class DeferTermination {
public:
    // Blocks the four signals for the calling thread and saves the previous mask in old_. The
    // destructor restores that mask, and any signal that arrived in between is delivered then.
    DeferTermination() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, s);
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~DeferTermination() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    DeferTermination(const DeferTermination&) = delete;
    DeferTermination& operator=(const DeferTermination&) = delete;

private:
    sigset_t old_;
};

// The file a replacement of `path` renames over: `path` when nothing or a
// regular file is there, the regular file a symbolic link leads to (so the
// link stays and its target is not left stale); anything else is refused, as
// a rename over a device, a FIFO or a link to one would swap the node itself
// for a file.
bool ReplacementTarget(const std::string& path, std::string& target, std::string& error) {
    struct stat st;
    // lstat looks at the path itself, so a symbolic link is seen as a link, not as what it leads
    // to.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            error = SystemError("open", path, errno);
            return false;
        }
        target = path;  // a new file; a missing folder is reported when it is made
        return true;
    }
    if (S_ISREG(st.st_mode)) {
        target = path;
        return true;
    }
    const bool link = S_ISLNK(st.st_mode);
    // For a link, stat follows it and overwrites st with what it leads to, so the regular-file
    // check below applies to the link's end.
    if (link && ::stat(path.c_str(), &st) != 0) {
        error = errno == ENOENT ? "replace " + path + ": the symbolic link leads to no file"
                                : SystemError("open", path, errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "replace " + path + ": not a regular file";
        return false;
    }
    // realpath resolves every link to an absolute path, so the temporary file is made in the
    // target's own folder and the rename stays on one file system.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        error = SystemError("open", path, errno);
        return false;
    }
    target = resolved;
    std::free(resolved);
    return true;
}

}  // namespace

bool CanReplaceFile(const std::string& path, std::string& error) {
    std::string target;
    return ReplacementTarget(path, target, error);
}

bool WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode, std::string& error) {
    // Declared first so it is destroyed last, after every unlink or rename on each return path.
    DeferTermination defer;
    std::string target;
    if (!ReplacementTarget(path, target, error)) return false;
    std::string tmpl = target + ".tmp-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique suffix in place and opens the file exclusively, so
    // concurrent writers never share a temporary file.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = SystemError("open", path, errno);
        return false;
    }
    // Each failure after the temporary file exists removes it, so no stray file stays beside the
    // target. The error names `path`, not the resolved target.
    auto fail = [&](const char* op) {
        error = SystemError(op, path, errno);
        ::close(fd);
        ::unlink(tmpl.c_str());
        return false;
    };
    // fchmod sets `mode` exactly and is not affected by the umask, so the caller's bits replace
    // the ones mkstemp created the file with.
    if (::fchmod(fd, mode) != 0) return fail("chmod");
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    // The data reaches the disk before the rename, so a crash after the rename cannot leave the
    // name pointing at content that was never written.
    if (::fsync(fd) != 0) return fail("sync");
    if (::close(fd) != 0) {
        error = SystemError("close", path, errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        error = SystemError("rename", path, errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    return true;
}

unsigned UserFileMode(const std::string& path) {
    struct stat st;
    // stat follows links, so a link reports its target's bits. The mask 07777 keeps the set-id and
    // sticky bits along with the permissions.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // umask can only be read by setting it; set it straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // Example: umask 022 gives 0666 & ~022 = 0644.
    return 0666 & ~static_cast<unsigned>(mask);
}

bool MakeDirs(const std::string& path, unsigned mode, std::string& error) {
    if (path.empty()) return true;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading separator, so "/tmp/a/b" yields "/tmp", "/tmp/a"
        // and "/tmp/a/b" in turn. The last find returns npos, which makes partial the whole path
        // and ends the loop.
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        pos = next;
        if (partial.empty() || partial == "/") continue;
        // EEXIST is accepted for any existing node, a plain file included, which is why the
        // DirExists check follows the loop.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            error = SystemError("mkdir", partial, errno);
            return false;
        }
    }
    if (!DirExists(path)) {
        error = "mkdir " + path + ": not a directory";
        return false;
    }
    return true;
}

std::FILE* OpenOwnerAppendFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::FILE* file = nullptr;
    if (fd >= 0) {
        struct stat st {};
        // Group and other bits are removed only from a regular file; masking with 0700 keeps the
        // owner's bits.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
            ::fchmod(fd, st.st_mode & 0700);
        }
        file = ::fdopen(fd, "a");
        if (!file) ::close(fd);
    }
    if (!file) error = SystemError("open", path, errno);
    return file;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool DirExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform

#endif  // _WIN32
