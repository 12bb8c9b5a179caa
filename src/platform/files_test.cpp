#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_lock.h"
#include "platform/paths.h"

namespace {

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
    const mode_t old = ::umask(027);
    EXPECT_EQ(platform::UserFileMode(path), 0640u);
    ::umask(old);
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "x", 0604, error)) << error;
    EXPECT_EQ(platform::UserFileMode(path), 0604u);
    std::filesystem::remove_all(dir);
}

TEST(Files, AtomicWriteIntoMissingFolderFailsWithText) {
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic("/nonexistent-qm/x/config.json", "x", 0600, error));
    EXPECT_NE(error.find("/nonexistent-qm/x/config.json"), std::string::npos);
}

// Whether another run could take the lock on `path` right now.
bool OtherRunCouldLock(const std::string& path) {
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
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
    EXPECT_EQ(platform::JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

}  // namespace
