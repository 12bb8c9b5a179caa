/*
 * Moves text between UTF-8 and Windows wide strings by viewing wchar_t data as char16_t and
 * passing it to the UTF-16 converters. It also words system error codes. Codes that file
 * operations meet get fixed C-library wordings. Any other code gets the system's English message,
 * trimmed, or a numbered fallback when the system has none.
 */
#include "platform/windows_text.h"

#ifdef _WIN32

#include <windows.h>

#include "platform/utf16.h"

namespace platform::windows {

// The reinterpret_casts below need wchar_t and char16_t to be the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

bool Wide(std::string_view text, std::wstring& out) {
    std::u16string wide;
    if (!Utf8ToUtf16(text, wide)) return false;
    // Runs only after a successful conversion, so a failed one leaves out as the caller passed it.
    out.assign(reinterpret_cast<const wchar_t*>(wide.data()), wide.size());
    return true;
}

std::string Narrow(std::wstring_view text) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::string ErrorText(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD:
            return "Permission denied";
        case ERROR_WRITE_PROTECT:
            return "Read-only file system";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return "File exists";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "No space left on device";
        case ERROR_DIRECTORY:
            return "Not a directory";
        case ERROR_DIR_NOT_EMPTY:
            return "Directory not empty";
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return "Invalid argument";
        case ERROR_FILENAME_EXCED_RANGE:
            return "File name too long";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "Cannot allocate memory";
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return "Broken pipe";
        case ERROR_NO_UNICODE_TRANSLATION:
            return kNotUtf8;
        case ERROR_INVALID_HANDLE:
            return "Bad file descriptor";
        default:
            break;
    }
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the buffer and stores its address
    // through the pointer passed as the buffer argument, so it is freed with LocalFree below.
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // n counts the characters without the terminating null; zero means no message was produced.
    std::string message = n ? Narrow(std::wstring_view(text, n)) : std::string();
    if (text) ::LocalFree(text);
    // Trailing line breaks, spaces and periods are stripped, so the system text ends bare like the
    // fixed wordings above.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.' ||
                                message.back() == ' ')) {
        message.pop_back();
    }
    // A code with no usable text still gets a message that names its number.
    return message.empty() ? "system error " + std::to_string(code) : message;
}

}  // namespace platform::windows

#endif  // _WIN32
