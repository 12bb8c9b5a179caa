// The POSIX side of the file helpers; files_windows_test.cpp holds the
// Windows side.
#include "platform/files.h"

#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/testsupport/temp_dir.h"

namespace {

// Makes a fresh folder under the system temporary directory with mkdtemp, which fills in the
// XXXXXX. An empty string means it failed.
std::string TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-files-XXXXXX").string();
    char* dir = ::mkdtemp(tmpl.data());
    return dir ? std::string(dir) : std::string();
}

TEST(Files, AtomicWriteReplacesContentAndSetsMode) {
    std::string dir = TempDir();
    std::string path = dir + "/config.json";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old", 0644, error)) << error;
    // The second write passes 0600 over a 0644 file, so the check below shows that the given mode
    // wins over the existing file's mode.
    ASSERT_TRUE(platform::WriteFileAtomic(path, "new content", 0600, error)) << error;
    std::string content;
    ASSERT_TRUE(platform::ReadFile(path, content, error));
    EXPECT_EQ(content, "new content");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST(Files, UserFilesKeepTheirModeAndNewOnesFollowTheUmask) {
    const std::string dir = ::testing::TempDir() + "/qm-mode";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/zone.db";
    std::filesystem::remove(path);
    // With umask 027 and no file, UserFileMode gives 0666 & ~027 = 0640. The old umask is put back
    // at once so later tests are not affected.
    const mode_t old = ::umask(027);
    EXPECT_EQ(platform::UserFileMode(path), 0640u);
    ::umask(old);
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "x", 0604, error)) << error;
    // Once the file exists, its own bits (0604, as written) come back instead of the umask's
    // result.
    EXPECT_EQ(platform::UserFileMode(path), 0604u);
    std::filesystem::remove_all(dir);
}

TEST(Files, AtomicWriteIntoMissingFolderFailsWithText) {
    std::string error;
    // lstat reports ENOENT for the missing folder, so ReplacementTarget allows a new file. mkstemp
    // then fails, and the error names the requested path.
    EXPECT_FALSE(platform::WriteFileAtomic("/nonexistent-qm/x/config.json", "x", 0600, error));
    EXPECT_NE(error.find("/nonexistent-qm/x/config.json"), std::string::npos);
}

// Whether another run could take the lock on `path` right now.
bool OtherRunCouldLock(const std::string& path) {
    // A separate open gets its own open file description, and flock locks conflict between
    // descriptions even in one process, so this acts as another run would.
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // LOCK_NB makes the attempt fail at once instead of waiting for the holder.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TEST(Files, FileLockExcludesOtherRunsUntilReleased) {
    std::string dir = TempDir();
    std::string path = dir + "/cache";
    std::string error;
    {
        platform::FileLock lock(path);
        ASSERT_TRUE(lock.Lock(error)) << error;
        EXPECT_FALSE(OtherRunCouldLock(path));
        lock.Unlock();
        EXPECT_TRUE(OtherRunCouldLock(path));
        ASSERT_TRUE(lock.Lock(error)) << error;
        EXPECT_FALSE(OtherRunCouldLock(path));
    }
    EXPECT_TRUE(OtherRunCouldLock(path));  // released with the object
    // The lock file cannot be created in a missing folder, so Lock fails, and the error names the
    // .lock path rather than the guarded one.
    platform::FileLock nowhere("/nonexistent-qm/x/cache");
    EXPECT_FALSE(nowhere.Lock(error));
    EXPECT_NE(error.find("/nonexistent-qm/x/cache.lock"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Files, MakeDirsCreatesParents) {
    std::string dir = TempDir();
    std::string error;
    ASSERT_TRUE(platform::MakeDirs(dir + "/a/b/c", 0700, error)) << error;
    EXPECT_TRUE(platform::DirExists(dir + "/a/b/c"));
    std::filesystem::remove_all(dir);
}

TEST(Paths, HomeDirOrder) {
    // Each variable set below takes precedence over those before it: USERPROFILE over HOME,
    // HOMEDRIVE joined to HOMEPATH over both, and then each of the last two variables over
    // everything before it.
    platform::MapEnvironment env{{"HOME", "/home/u"}};
    EXPECT_EQ(platform::UserHomeDir(env), "/home/u");
    env.Set("USERPROFILE", "/profile");
    EXPECT_EQ(platform::UserHomeDir(env), "/profile");
    env.Set("HOMEDRIVE", "C:");
    env.Set("HOMEPATH", "/Users/u");
    EXPECT_EQ(platform::UserHomeDir(env), "C:/Users/u");
    env.Set("SKYVANE_HOME", "/sky");
    EXPECT_EQ(platform::UserHomeDir(env), "/sky");
    env.Set("TARVELCLOUD_HOME", "/tarvel");
    EXPECT_EQ(platform::UserHomeDir(env), "/tarvel");
}

TEST(Paths, JoinPath) {
    EXPECT_EQ(platform::JoinPath("/a", "b"), "/a/b");
    // A trailing separator on the base is not doubled, and an empty base yields the name alone.
    EXPECT_EQ(platform::JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

}  // namespace

TEST(Files, BoundedReadTakesFilesUpToTheBoundOnly) {
    std::string dir = TempDir();
    std::string error;
    struct Case {
        size_t size;
        platform::BoundedRead expected;
    };
    // With a bound of 100, files of 99 and 100 bytes are read whole, since only a size above the
    // bound is refused. A 101-byte file is refused by the size check before any read.
    for (const Case& c : {Case{99, platform::BoundedRead::kOk}, Case{100, platform::BoundedRead::kOk},
                          Case{101, platform::BoundedRead::kTooLarge}}) {
        SCOPED_TRACE(c.size);
        const std::string path = dir + "/input-" + std::to_string(c.size);
        ASSERT_TRUE(platform::WriteFileAtomic(path, std::string(c.size, 'x'), 0600, error)) << error;
        // Starting from "stale" shows that content is cleared on every outcome and is empty on
        // kTooLarge.
        std::string content = "stale";
        EXPECT_EQ(platform::ReadFileAtMost(path, 100, content, error), c.expected);
        EXPECT_EQ(content, c.expected == platform::BoundedRead::kOk ? std::string(c.size, 'x') : "");
    }
    std::string content;
    EXPECT_EQ(platform::ReadFileAtMost(dir + "/missing", 100, content, error), platform::BoundedRead::kFailed);
    EXPECT_NE(error.find(dir + "/missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// Inputs that are not regular files have no size to measure: the read must
// stop at the bound, whether the writer goes on or never ends.
TEST(Files, BoundedReadStopsPipesAndEndlessDevicesAtTheBound) {
    std::string content, error;
    // /dev/zero is not a regular file and never ends. Reads of 65536 and then 34465 bytes bring
    // the total to 100001, past the bound of 100000, so the read stops there.
    EXPECT_EQ(platform::ReadFileAtMost("/dev/zero", 100000, content, error), platform::BoundedRead::kTooLarge);
    EXPECT_TRUE(content.empty());

    // Five bytes fit the bound and must arrive whole. 300000 bytes pass it, so the reader must
    // stop without waiting for the writer to finish.
    for (size_t written : {size_t{5}, size_t{300000}}) {
        SCOPED_TRACE(written);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(fds[0]);
            const std::string data(written, 'y');
            size_t done = 0;
            while (done < data.size()) {
                ssize_t n = ::write(fds[1], data.data() + done, data.size() - done);
                // Once the reader closes its end, a write fails or the child is ended by the
                // broken pipe; either way, waitpid below reaps it.
                if (n <= 0) ::_exit(0);  // the reader stopped early
                done += static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Opening the pipe's read end again through /proc/self/fd makes ReadFileAtMost meet a pipe
        // by path, and fstat shows that it is not a regular file.
        const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
        const auto outcome = platform::ReadFileAtMost(path, 100000, content, error);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(writer, &status, 0);
        if (written <= 100000) {
            EXPECT_EQ(outcome, platform::BoundedRead::kOk) << error;
            EXPECT_EQ(content, std::string(written, 'y'));
        } else {
            EXPECT_EQ(outcome, platform::BoundedRead::kTooLarge);
        }
    }
}

namespace {

// Everything in `dir`, so a test can see that nothing was added or swapped.
std::map<std::string, std::string> Listing(const std::string& dir) {
    // Each name maps to its lstat mode and inode, so a node replaced by a rename shows a changed
    // inode even when its type stays the same.
    std::map<std::string, std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        struct stat st;
        ::lstat(entry.path().c_str(), &st);
        names[entry.path().filename().string()] = std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino);
    }
    return names;
}

}  // namespace

// A rename over a device, a FIFO or a link to one would swap the node itself
// for a file (as root, a system's /dev/null): such a path is refused before
// anything is written, and stays exactly as it was.
TEST(Files, AtomicWriteRefusesWhatIsNotARegularFile) {
    platform::testsupport::TempDir dir("qm-replace");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    // Links to a device, to a FIFO and to nothing cover each kind of symbolic link that is
    // refused.
    std::filesystem::create_symlink("/dev/null", dir / "to-null");
    std::filesystem::create_symlink(dir / "fifo", dir / "to-fifo");
    std::filesystem::create_symlink(dir / "missing", dir / "dangling");
    // A null device of our own, where the system lets us make one: a failing
    // test must not replace the system's.
    const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // A link through /proc/self/fd to the pipe's write end. stat follows it to a pipe, which is
    // not a regular file.
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(pipe_fds[1]), dir / "to-own-pipe");
    // Taken after every node is made, so the final comparison shows that neither call added,
    // removed or swapped anything.
    const auto before = Listing(dir.path());

    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"fifo", "not a regular file"}, Case{"folder", "not a regular file"},
                          Case{"to-null", "not a regular file"}, Case{"to-fifo", "not a regular file"},
                          Case{"to-own-pipe", "not a regular file"},
                          Case{"dangling", "the symbolic link leads to no file"}, Case{"null", "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "null" && !device) continue;
        const std::string path = dir / c.name;
        std::string error;
        EXPECT_FALSE(platform::CanReplaceFile(path, error));
        EXPECT_EQ(error, "replace " + path + ": " + c.reason);
        error.clear();
        // WriteFileAtomic must refuse with exactly the text that CanReplaceFile gave, before any
        // temporary file is created.
        EXPECT_FALSE(platform::WriteFileAtomic(path, "zone", 0600, error));
        EXPECT_EQ(error, "replace " + path + ": " + c.reason);
    }
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    EXPECT_EQ(Listing(dir.path()), before);
    // The system's null device must still be a character device after all the attempts.
    struct stat null;
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// A link to a regular file (a configuration kept elsewhere, say) stays a
// link: the file it leads to is replaced, atomically, in its own folder.
TEST(Files, AtomicWriteThroughALinkReplacesItsTarget) {
    platform::testsupport::TempDir dir("qm-replace-link");
    std::filesystem::create_directories(dir / "kept");
    platform::testsupport::WriteAll(dir / "kept/zone.db", "old");
    ::chmod((dir / "kept/zone.db").c_str(), 0640);
    std::filesystem::create_directories(dir / "work");
    // A relative link: realpath resolves it against the work folder, so the target is
    // kept/zone.db.
    std::filesystem::create_symlink("../kept/zone.db", dir / "work/zone.db");

    const std::string link = dir / "work/zone.db";
    std::string error;
    EXPECT_TRUE(platform::CanReplaceFile(link, error)) << error;
    // UserFileMode follows the link, so the target's 0640 is passed on, and the check below shows
    // it was kept.
    ASSERT_TRUE(platform::WriteFileAtomic(link, "new", platform::UserFileMode(link), error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../kept/zone.db");
    EXPECT_EQ(platform::testsupport::ReadAll(dir / "kept/zone.db"), "new");
    struct stat st;
    ASSERT_EQ(::stat((dir / "kept/zone.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // There is one entry in each folder: the temporary file was made in kept, beside the target,
    // and then renamed away.
    EXPECT_EQ(Listing(dir / "kept").size(), 1u);  // no temporary file left
    EXPECT_EQ(Listing(dir / "work").size(), 1u);
}

// A read that fails is an error, never the empty or partial text read so far.
TEST(Files, ReadFailuresAreErrors) {
    platform::testsupport::TempDir dir("qm-read-fail");
    std::filesystem::create_directory(dir / "folder");
    std::string content, error;
    // Opening a folder read-only succeeds, and fstat shows it is not a regular file. The failure
    // therefore comes from the first read, with the EISDIR text.
    EXPECT_EQ(platform::ReadFileAtMost(dir / "folder", 100, content, error), platform::BoundedRead::kFailed);
    EXPECT_EQ(error, "read " + (dir / "folder") + ": Is a directory");

    // A terminal whose other side has gone answers reads with EIO.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int follower = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(follower, 0);
    // Bytes written by the other side before it closes may be read before the EIO arrives, yet
    // content must still end empty.
    ASSERT_EQ(::write(follower, "partial", 7), 7);
    ::close(follower);
    content = "stale";
    const auto read = platform::ReadDescriptorAtMost(master, "the terminal", 100, content, error);
    ::close(master);
    EXPECT_EQ(read, platform::BoundedRead::kFailed);
    EXPECT_EQ(error, "read the terminal: Input/output error");
    EXPECT_EQ(content, "");
}

#endif  // _WIN32
