/*
 * Switches terminal echo off and back on through termios. The settings read before the change are
 * kept in file-scope state, so RestoreEcho can put them back.
 */
#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {
struct termios saved_state;
bool saved = false;
}  // namespace

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool DisableEcho(int fd) {
    if (!IsTerminal(fd)) return false;
    struct termios state;
    if (::tcgetattr(fd, &state) != 0) return false;
    saved_state = state;
    saved = true;
    state.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    return ::tcsetattr(fd, TCSAFLUSH, &state) == 0;
}

void RestoreEcho(int fd) {
    if (saved) {
        ::tcsetattr(fd, TCSAFLUSH, &saved_state);
        // Cleared so that a second RestoreEcho without a new DisableEcho leaves the terminal
        // alone.
        saved = false;
    }
}

}  // namespace platform
