#include "platform/standard_descriptors.h"

#ifdef _WIN32

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace platform {

namespace {
bool stdin_closed = false;

bool Missing(HANDLE h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
}  // namespace

// Windows hands out no lowest free number, so nothing opened later can take
// a missing standard handle's place; it is still put on the null device, so
// that what is printed there is dropped as on Linux and every reader and
// writer of the run meets a handle that works.
void EnsureStandardDescriptors() {
    const DWORD ids[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int fd = 0; fd <= 2; ++fd) {
        const bool input = fd == 0;
        HANDLE h = ::GetStdHandle(ids[fd]);
        const bool handle_missing = Missing(h);
        const bool descriptor_missing = ::_get_osfhandle(fd) < 0;
        if (!handle_missing && !descriptor_missing) continue;
        if (input) stdin_closed = true;
        if (handle_missing) {
            h = ::CreateFileW(L"NUL", input ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
            if (Missing(h)) continue;
            ::SetStdHandle(ids[fd], h);
        }
        // The C library's descriptor too, which the streams write through.
        if (descriptor_missing) {
            HANDLE copy = nullptr;
            if (!::DuplicateHandle(::GetCurrentProcess(), h, ::GetCurrentProcess(), &copy, 0, FALSE,
                                   DUPLICATE_SAME_ACCESS)) {
                continue;
            }
            const int other = ::_open_osfhandle(reinterpret_cast<intptr_t>(copy), (input ? _O_RDONLY : 0) | _O_BINARY);
            if (other < 0) {
                ::CloseHandle(copy);
                continue;
            }
            if (other != fd) {
                ::_dup2(other, fd);
                ::_close(other);
            }
        }
    }
}

bool StandardInputWasClosed() { return stdin_closed; }

}  // namespace platform

#endif  // _WIN32
