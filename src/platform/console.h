#pragma once
// Console detection and hidden input.
#include <string>

namespace platform {

// True when the file descriptor is a terminal.
bool IsTerminal(int fd);

// Switches echo off on a terminal file descriptor; returns false when it is
// not a terminal. RestoreEcho undoes it.
bool DisableEcho(int fd);
void RestoreEcho(int fd);

}  // namespace platform
