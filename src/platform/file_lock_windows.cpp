/*
 * Implements FileLock on Windows. Lock converts the lock path to wide text, opens or creates the
 * lock file, and waits for an exclusive LockFileEx lock over the file's whole range, keeping the
 * handle in handle_. Unlock releases that same range and closes the handle.
 */
#include "platform/file_lock.h"

#ifdef _WIN32

#include <windows.h>

#include "platform/windows_text.h"

namespace platform {

bool FileLock::Lock(std::string& error) {
    if (Held()) return true;
    std::wstring wide;
    if (!windows::Wide(path_, wide)) {
        error = "open " + path_ + ": " + windows::kNotUtf8;
        return false;
    }
    // Every share mode is allowed, so other runs can open the same lock file and then wait in
    // LockFileEx instead of failing here.
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = "open " + path_ + ": " + windows::ErrorText(::GetLastError());
        return false;
    }
    // The whole range, waiting as flock does; released when the handle closes,
    // also when the process ends.
    OVERLAPPED at{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at)) {
        error = "lock " + path_ + ": " + windows::ErrorText(::GetLastError());
        ::CloseHandle(h);
        return false;
    }
    handle_ = h;
    return true;
}

void FileLock::Unlock() {
    if (!Held()) return;
    OVERLAPPED at{};
    ::UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &at);
    ::CloseHandle(handle_);
    handle_ = nullptr;
}

}  // namespace platform

#endif  // _WIN32
