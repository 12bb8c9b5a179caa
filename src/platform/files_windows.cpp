#include "platform/files.h"

#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <io.h>

#include "platform/ctrl_events_windows.h"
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
        const DWORD want = static_cast<DWORD>(left < sizeof buf ? left + 1 : sizeof buf);
        DWORD n = 0;
        if (!::ReadFile(h, buf, want, &n, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return ReadOutcome::kDone;  // the writer closed
            error = SystemError("read", path, code);
            return ReadOutcome::kFailed;
        }
        if (n == 0) return ReadOutcome::kDone;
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

BoundedRead ReadFileAtMost(const std::string& path, std::size_t limit, std::string& content, std::string& error) {
    content.clear();
    HANDLE raw = IsStandardInputName(path) ? INVALID_HANDLE_VALUE : OpenForReading(path, error);
    const bool standard_input = IsStandardInputName(path);
    if (standard_input) {
        if (!::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_INPUT_HANDLE), ::GetCurrentProcess(), &raw, 0,
                               FALSE, DUPLICATE_SAME_ACCESS)) {
            error = SystemError("open", path, ::GetLastError());
            return BoundedRead::kFailed;
        }
    }
    Handle h(raw);
    if (!h.Valid()) return BoundedRead::kFailed;
    LARGE_INTEGER size;
    if (::GetFileType(h.get()) == FILE_TYPE_DISK && ::GetFileSizeEx(h.get(), &size) &&
        static_cast<unsigned long long>(size.QuadPart) > limit) {
        return BoundedRead::kTooLarge;
    }
    switch (ReadAll(h.get(), path, limit, content, error)) {
        case ReadOutcome::kDone:
            return BoundedRead::kOk;
        case ReadOutcome::kFailed:
            content.clear();
            return BoundedRead::kFailed;
        case ReadOutcome::kPastLimit:
            break;
    }
    content.clear();
    content.shrink_to_fit();
    return BoundedRead::kTooLarge;
}

bool WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode, std::string& error) {
    (void)mode;  // Windows files carry no permission bits; the folder's access rules apply
    // Ctrl-C waits until the file is complete, as on Linux.
    windows::DeferCtrlEvents defer;
    std::wstring target;
    if (!windows::Wide(path, target)) {
        error = "open " + path + ": " + windows::kNotUtf8;
        return false;
    }
    static std::atomic<unsigned> counter{0};
    std::wstring temporary;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && raw == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[40];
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
        h.Close();
        ::DeleteFileW(temporary.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t chunk = std::min<std::size_t>(content.size() - done, 1u << 30);
        DWORD n = 0;
        if (!::WriteFile(h.get(), content.data() + done, static_cast<DWORD>(chunk), &n, nullptr)) return fail("write");
        done += n;
    }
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

unsigned UserFileMode(const std::string&) { return 0666; }

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where the folders to create begin: after "C:", "C:\", "\\server\share\"
// or a leading separator.
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t pos = 2;
        for (int part = 0; part < 2 && pos < path.size(); ++part) {
            while (pos < path.size() && !IsSeparator(path[pos])) ++pos;
            if (pos < path.size()) ++pos;
        }
        return pos;
    }
    std::size_t pos = 0;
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
    HANDLE h = ::CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = SystemError("open", path, ::GetLastError());
        return nullptr;
    }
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
