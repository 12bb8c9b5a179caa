#include "platform/core_dumps.h"

#ifdef _WIN32

#include <windows.h>

namespace platform {

namespace {

// Ends the process with the exception's code before Windows Error Reporting
// sees the exception: it is that service that writes a crash dump (where
// LocalDumps is set up) and offers to send it.
LONG WINAPI EndWithoutReport(EXCEPTION_POINTERS* exception) {
    ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

// Windows has no core files; a crash dump is the reporting service's, so the
// process keeps crashes from reaching it (and shows no crash dialog).
void DisableCoreDumps(const Environment& env) {
    if (env.Get("PELNAR_CORE_DUMPS") == "1") return;
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(EndWithoutReport);
}

}  // namespace platform

#endif  // _WIN32
