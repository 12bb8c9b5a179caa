#pragma once
// Windows only: one console control handler for the process (Ctrl-C,
// Ctrl-Break, the console closing), doing what the Linux build's signal
// handling does: a file being written is finished first, a hidden answer gets
// the console's echo back and ends the run with status 2, an InterruptCatcher
// takes Ctrl-C as a request to stop, and otherwise the run ends.
#ifdef _WIN32

namespace platform::windows {

// While one lives, control events wait until it is gone.
class DeferCtrlEvents {
public:
    DeferCtrlEvents();
    ~DeferCtrlEvents();
    DeferCtrlEvents(const DeferCtrlEvents&) = delete;
    DeferCtrlEvents& operator=(const DeferCtrlEvents&) = delete;
};

// Ctrl-C and Ctrl-Break set a flag instead of ending the run while on.
void CatchInterrupts(bool on);
bool InterruptCaught();

// The console input whose mode to put back when an event ends a hidden
// answer (nullptr: none).
void SetHiddenInput(void* console, unsigned long mode_to_restore);

// Ends the run as Ctrl-C does on Windows.
[[noreturn]] void ExitAsInterrupted();

}  // namespace platform::windows

#endif  // _WIN32
