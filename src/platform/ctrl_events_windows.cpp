#include "platform/ctrl_events_windows.h"

#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform::windows {

namespace {

std::atomic<int> g_deferring{0};
std::atomic<bool> g_catching{false};
std::atomic<bool> g_caught{false};
std::atomic<HANDLE> g_hidden_console{nullptr};
std::atomic<DWORD> g_hidden_mode{0};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnCtrlEvent(DWORD event) {
    // A file being written is completed first (the system allows a closing
    // console a few seconds).
    while (g_deferring.load() > 0) ::Sleep(1);
    if (HANDLE console = g_hidden_console.load()) {
        ::SetConsoleMode(console, g_hidden_mode.load());
        ::ExitProcess(2);
    }
    if (g_catching.load() && (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)) {
        g_caught.store(true);
        return TRUE;
    }
    return FALSE;  // the system's handling: the run ends
}

void Install() {
    static std::once_flag once;
    std::call_once(once, [] { ::SetConsoleCtrlHandler(OnCtrlEvent, TRUE); });
}

}  // namespace

DeferCtrlEvents::DeferCtrlEvents() {
    Install();
    ++g_deferring;
}

DeferCtrlEvents::~DeferCtrlEvents() { --g_deferring; }

void CatchInterrupts(bool on) {
    Install();
    g_caught.store(false);
    g_catching.store(on);
}

bool InterruptCaught() { return g_caught.load(); }

void SetHiddenInput(void* console, unsigned long mode_to_restore) {
    Install();
    g_hidden_mode.store(mode_to_restore);
    g_hidden_console.store(static_cast<HANDLE>(console));
}

void ExitAsInterrupted() {
    std::fflush(nullptr);
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace platform::windows

#endif  // _WIN32
