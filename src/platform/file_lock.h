#pragma once
// An advisory lock shared by every run of the tool on one file: runs that
// read, change and write the file take it first, so none loses another's
// change. The lock lives on "<file>.lock" beside the file, because the file
// itself is replaced by a rename on every save.
//
//   platform::FileLock lock(path);
//   std::string error;
//   if (!lock.Lock(error)) { /* carry on unguarded, or fail */ }
//   ... read path, change, WriteFileAtomic(path, ...) ...
//   // released when `lock` goes out of scope (or the process ends)
#include <string>

namespace platform {

class FileLock {
public:
    explicit FileLock(const std::string& guarded_path) : path_(guarded_path + ".lock") {}
    ~FileLock() { Unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits until this run holds the lock. False with the system's text when
    // the lock file cannot be opened (a read-only folder, for one).
    bool Lock(std::string& error);
    void Unlock();
#ifdef _WIN32
    bool Held() const { return handle_ != nullptr; }
#else
    bool Held() const { return fd_ >= 0; }
#endif

private:
    std::string path_;
#ifdef _WIN32
    void* handle_ = nullptr;  // the lock file's, locked with LockFileEx
#else
    int fd_ = -1;
#endif
};

}  // namespace platform
