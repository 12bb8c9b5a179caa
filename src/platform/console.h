#pragma once
// Console detection, hidden input and the set-up of the standard streams.
#include <string>

namespace platform {

// True when the file descriptor is a terminal (on Windows, a console).
bool IsTerminal(int fd);

// Switches echo off on a terminal file descriptor; returns false when it is
// not a terminal. RestoreEcho undoes it.
bool DisableEcho(int fd);
void RestoreEcho(int fd);

// Echo off on a terminal for as long as it lives. An interrupt or a kill
// meanwhile gives the terminal its echo back and ends the process with
// status 2, so the user's console is never left silent.
class HiddenInput {
public:
    explicit HiddenInput(int fd);
    ~HiddenInput();
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    int fd_;
    bool echo_off_ = false;
};

// Run once at start, before anything is written. On Windows: the standard
// streams pass bytes unchanged (no "\r\n" translation), a console shows and
// reads UTF-8, and ANSI colour sequences reach it through its
// virtual-terminal mode or, where it has none, are translated into its text
// attributes. The console's settings are put back at exit. Nothing to do on
// POSIX.
void PrepareStandardStreams();

}  // namespace platform
