/*
 * Implements the file helpers on Windows with wide-character calls. Reads open a handle and go
 * through ReadHandleAtMost, which measures a disk file first and otherwise lets ReadAll stop one
 * byte past the bound; the names /dev/stdin and CONIN$ go to the standard input handle instead.
 * WriteFileAtomic asks ReplacementTarget where to write, creates a uniquely named temporary file
 * beside that target, writes and flushes it, and moves it over the target while DeferCtrlEvents
 * holds Ctrl-C back. Handle closes the handles these functions own.
 */
#include "platform/files.h"

#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <io.h>
#include <string_view>

#include "platform/ctrl_events_windows.h"
#include "platform/standard_descriptors.h"
#include "platform/windows_text.h"

// Wide-character calls throughout, so paths with any character work; every
// file is read and written byte for byte (no "\r\n" translation).
namespace platform {

namespace {

std::string SystemError(const std::string& op, const std::string& path, unsigned long code) {
    return op + " " + path + ": " + windows::ErrorText(code);
}

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    // Returns true when nothing is open and marks the handle invalid either way, so a later Close
    // or the destructor does nothing.
    bool Close() {
        if (!Valid()) return true;
        const bool ok = ::CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

HANDLE OpenForReading(const std::string& path, std::string& error) {
    std::wstring wide;
    if (!windows::Wide(path, wide)) {
        error = "open " + path + ": " + windows::kNotUtf8;
        return INVALID_HANDLE_VALUE;
    }
    // OPEN_EXISTING makes a missing file fail instead of being created. Every share mode lets
    // others write, rename or delete the file while it is read.
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) error = SystemError("open", path, ::GetLastError());
    return h;
}

// Reads to the end, or past `limit` bytes (then stops and says so).
enum class ReadOutcome { kDone, kFailed, kPastLimit };
ReadOutcome ReadAll(HANDLE h, const std::string& path, std::size_t limit, std::string& content, std::string& error) {
    char buf[65536];
    for (;;) {
        const std::size_t left = limit - content.size();
        // As on POSIX, asking for one byte past what is left shows when the bound is passed. want
        // is at most 65536, so it fits a DWORD.
        const DWORD want = static_cast<DWORD>(left < sizeof buf ? left + 1 : sizeof buf);
        DWORD n = 0;
        if (!::ReadFile(h, buf, want, &n, nullptr)) {
            const DWORD code = ::GetLastError();
            // A pipe whose writer closed reports ERROR_BROKEN_PIPE instead of a zero-byte read, so
            // that code counts as the end of the input.
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return ReadOutcome::kDone;  // the writer closed
            error = SystemError("read", path, code);
            return ReadOutcome::kFailed;
        }
        if (n == 0) return ReadOutcome::kDone;
        // Example with limit 100: a pipe sending 101 bytes gives want 101, then content.size() + n
        // = 101 > 100, so the bytes are not appended.
        if (content.size() + n > limit) return ReadOutcome::kPastLimit;
        content.append(buf, n);
    }
}

// The standard input's name in the forms the Linux build's readers meet it.
bool IsStandardInputName(const std::string& path) { return path == "/dev/stdin" || path == "CONIN$"; }

}  // namespace

bool ReadFile(const std::string& path, std::string& content, std::string& error) {
    content.clear();
    Handle h(OpenForReading(path, error));
    if (!h.Valid()) return false;
    return ReadAll(h.get(), path, static_cast<std::size_t>(-1) - 1, content, error) == ReadOutcome::kDone;
}

namespace {

// ReadFileAtMost's reading, of a handle the caller holds.
BoundedRead ReadHandleAtMost(HANDLE h, const std::string& name, std::size_t limit, std::string& content,
                             std::string& error) {
    content.clear();
    LARGE_INTEGER size;
    // Only disk files are measured; pipes and consoles skip this check and rely on ReadAll's
    // bound.
    if (::GetFileType(h) == FILE_TYPE_DISK && ::GetFileSizeEx(h, &size) &&
        static_cast<unsigned long long>(size.QuadPart) > limit) {
        return BoundedRead::kTooLarge;
    }
    switch (ReadAll(h, name, limit, content, error)) {
        case ReadOutcome::kDone:
            return BoundedRead::kOk;
        case ReadOutcome::kFailed:
            content.clear();
            return BoundedRead::kFailed;
        case ReadOutcome::kPastLimit:
            break;
    }
    // kPastLimit ends here: the partial text and its memory are dropped.
    content.clear();
    content.shrink_to_fit();
    return BoundedRead::kTooLarge;
}

}  // namespace

BoundedRead ReadFileAtMost(const std::string& path, std::size_t limit, std::string& content, std::string& error) {
    content.clear();
    if (IsStandardInputName(path)) return ReadStandardInputAtMost(limit, content, error);
    Handle h(OpenForReading(path, error));
    if (!h.Valid()) return BoundedRead::kFailed;
    return ReadHandleAtMost(h.get(), path, limit, content, error);
}

BoundedRead ReadDescriptorAtMost(int fd, const std::string& name, std::size_t limit, std::string& content,
                                 std::string& error) {
    content.clear();
    // _get_osfhandle yields -1 for a descriptor with no handle. The handle is borrowed, so it is
    // not wrapped in Handle and is not closed.
    const intptr_t h = ::_get_osfhandle(fd);
    if (h < 0) {
        error = SystemError("read", name, ERROR_INVALID_HANDLE);
        return BoundedRead::kFailed;
    }
    return ReadHandleAtMost(reinterpret_cast<HANDLE>(h), name, limit, content, error);
}

BoundedRead ReadStandardInputAtMost(std::size_t limit, std::string& content, std::string& error) {
    content.clear();
    const HANDLE h = ::GetStdHandle(STD_INPUT_HANDLE);
    // GetStdHandle can return null or INVALID_HANDLE_VALUE when the process has no standard input,
    // and each is treated like a closed one.
    if (StandardInputWasClosed() || h == nullptr || h == INVALID_HANDLE_VALUE) {
        error = SystemError("read", "standard input", ERROR_INVALID_HANDLE);
        return BoundedRead::kFailed;
    }
    return ReadHandleAtMost(h, "standard input", limit, content, error);
}

namespace {

// The file a replacement of `path` renames over: `path` when nothing or a
// regular file is there, the regular file a symbolic link leads to (so the
// link stays and its target is not left stale); anything else is refused (a
// folder, a device such as NUL or CON, a junction or another reparse point),
// as a replace would swap it for a file or fail half-way.
bool ReplacementTarget(const std::string& path, const std::wstring& wide, std::wstring& target,
                       std::string& error) {
    const std::string not_regular = "replace " + path + ": not a regular file";
    // The device names (NUL, CON, COM1, ...) are devices in every folder,
    // whatever the file system holds; a full path says so ("\\.\CON") even
    // when the device cannot be opened (CON without a console).
    wchar_t full[MAX_PATH];
    const DWORD full_length = ::GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    // Only a result that fit the buffer is checked: zero is a failure, and MAX_PATH or more is the
    // size needed. In those cases the open below decides instead.
    if (full_length >= 4 && full_length < MAX_PATH && std::wstring_view(full, 4) == L"\\\\.\\") {
        error = not_regular;
        return false;
    }
    // With no access rights and FILE_FLAG_OPEN_REPARSE_POINT, this opens the link or junction
    // itself, not what it leads to. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, so it
    // can be recognised and refused.
    Handle node(::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!node.Valid()) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) {
            target = wide;  // a new file; a missing folder is reported when it is made
            return true;
        }
        error = SystemError("open", path, code);
        return false;
    }
    FILE_ATTRIBUTE_TAG_INFO info{};
    // A device or pipe is not FILE_TYPE_DISK. A failed attribute query and a folder are refused
    // the same way.
    if (::GetFileType(node.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(node.get(), FileAttributeTagInfo, &info, sizeof info) ||
        (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = not_regular;
        return false;
    }
    if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        target = wide;
        return true;
    }
    // Any reparse point other than a symbolic link, a junction among them, is refused.
    if (info.ReparseTag != IO_REPARSE_TAG_SYMLINK) {
        error = not_regular;
        return false;
    }
    // Opened again without FILE_FLAG_OPEN_REPARSE_POINT, so the system follows the link chain to
    // its end.
    Handle file(::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        const DWORD code = ::GetLastError();
        error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                    ? "replace " + path + ": the symbolic link leads to no file"
                    : SystemError("open", path, code);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION led{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &led) ||
        (led.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = not_regular;
        return false;
    }
    wchar_t final_path[32768];
    // FILE_NAME_NORMALIZED gives the full path of the file the link leads to, so the temporary
    // file is made in that file's folder and the link itself is kept.
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), final_path, 32768, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= 32768) {
        error = SystemError("open", path, ::GetLastError());
        return false;
    }
    target.assign(final_path, n);
    return true;
}

}  // namespace

bool CanReplaceFile(const std::string& path, std::string& error) {
    std::wstring wide, target;
    if (!windows::Wide(path, wide)) {
        error = "open " + path + ": " + windows::kNotUtf8;
        return false;
    }
    return ReplacementTarget(path, wide, target, error);
}

bool WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode, std::string& error) {
    (void)mode;  // Windows files carry no permission bits; the folder's access rules apply
    // Ctrl-C waits until the file is complete, as on Linux.
    windows::DeferCtrlEvents defer;
    std::wstring wide, target;
    if (!windows::Wide(path, wide)) {
        error = "open " + path + ": " + windows::kNotUtf8;
        return false;
    }
    if (!ReplacementTarget(path, wide, target, error)) return false;
    // The counter is shared by every call in the process, so two writes in one process within the
    // same tick still get different names.
    static std::atomic<unsigned> counter{0};
    std::wstring temporary;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && raw == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[40];
        // The suffix joins the process id, tick count and counter in hex. CREATE_NEW with no
        // sharing fails with ERROR_FILE_EXISTS on a name already in use, and the loop then tries
        // the next name, up to 100 times.
        std::swprintf(suffix, 40, L".tmp-%lx%lx%x", ::GetCurrentProcessId(), ::GetTickCount(), counter++);
        temporary = target + suffix;
        raw = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (raw == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    Handle h(raw);
    if (!h.Valid()) {
        error = SystemError("open", path, ::GetLastError());
        return false;
    }
    auto fail = [&](const char* op) {
        error = SystemError(op, path, ::GetLastError());
        // error is set before Close, so it keeps the failing call's code. The handle is closed
        // before DeleteFileW because the file was opened without sharing.
        h.Close();
        ::DeleteFileW(temporary.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < content.size()) {
        // WriteFile takes a DWORD length, so content goes out in chunks of at most 1 << 30 bytes,
        // and a short write continues from done.
        const std::size_t chunk = std::min<std::size_t>(content.size() - done, 1u << 30);
        DWORD n = 0;
        if (!::WriteFile(h.get(), content.data() + done, static_cast<DWORD>(chunk), &n, nullptr)) return fail("write");
        done += n;
    }
    // FlushFileBuffers puts the data on disk before the move, as fsync does on POSIX.
    if (!::FlushFileBuffers(h.get())) return fail("sync");
    if (!h.Close()) return fail("close");
    // Atomic on NTFS: readers see the old file or the new one, never a mix.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = SystemError("rename", path, ::GetLastError());
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

// Windows files have no permission bits to keep, so every file gets 0666, which WriteFileAtomic
// ignores.
unsigned UserFileMode(const std::string&) { return 0666; }

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where the folders to create begin: after "C:", "C:\", "\\server\share\"
// or a leading separator.
std::size_t RootLength(const std::string& path) {
    // Example: for \\server\share\dir, the two passes step past server and share with their
    // separators, so the result is the index of the d in dir.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t pos = 2;
        for (int part = 0; part < 2 && pos < path.size(); ++part) {
            while (pos < path.size() && !IsSeparator(path[pos])) ++pos;
            if (pos < path.size()) ++pos;
        }
        return pos;
    }
    std::size_t pos = 0;
    // Examples: C:\a\b gives 3, C:a gives 2, /a gives 1, and a\b gives 0.
    if (path.size() >= 2 && path[1] == ':') pos = 2;
    if (pos < path.size() && IsSeparator(path[pos])) ++pos;
    return pos;
}

DWORD Attributes(const std::string& path) {
    std::wstring wide;
    if (!windows::Wide(path, wide)) return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(wide.c_str());
}

}  // namespace

bool MakeDirs(const std::string& path, unsigned, std::string& error) {
    if (path.empty()) return true;
    std::size_t pos = RootLength(path);
    // Example: C:\a\b starts at 3, creates C:\a and then C:\a\b. At the end pos equals the size,
    // so nothing is made and pos moves past it, which stops the loop. Empty segments from doubled
    // or trailing separators make nothing.
    while (pos <= path.size()) {
        std::size_t next = pos;
        while (next < path.size() && !IsSeparator(path[next])) ++next;
        if (next > pos) {
            const std::string partial = path.substr(0, next);
            std::wstring wide;
            if (!windows::Wide(partial, wide)) {
                error = "mkdir " + partial + ": " + windows::kNotUtf8;
                return false;
            }
            // ERROR_ALREADY_EXISTS also covers a plain file of that name, so the DirExists check
            // after the loop catches that case.
            if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
                error = SystemError("mkdir", partial, ::GetLastError());
                return false;
            }
        }
        pos = next + 1;
    }
    if (!DirExists(path)) {
        error = "mkdir " + path + ": not a directory";
        return false;
    }
    return true;
}

bool FileExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool DirExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::FILE* OpenOwnerAppendFile(const std::string& path, std::string& error) {
    std::wstring wide;
    if (!windows::Wide(path, wide)) {
        error = "open " + path + ": " + windows::kNotUtf8;
        return nullptr;
    }
    // OPEN_ALWAYS creates the file when it is missing, and FILE_APPEND_DATA alone sends every
    // write to the end. No owner-only access is set here.
    HANDLE h = ::CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = SystemError("open", path, ::GetLastError());
        return nullptr;
    }
    // On success the descriptor owns the handle, and _close on it also closes the handle. Only
    // when _open_osfhandle fails is the handle closed directly.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), 0x0008 /* _O_APPEND */ | 0x8000 /* _O_BINARY */);
    std::FILE* file = fd >= 0 ? ::_fdopen(fd, "ab") : nullptr;
    if (!file) {
        error = "open " + path + ": Cannot allocate memory";
        if (fd >= 0) ::_close(fd); else ::CloseHandle(h);
    }
    return file;
}

}  // namespace platform

#endif  // _WIN32
