#include "platform/console.h"

#ifndef _WIN32

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace platform {

namespace {
struct termios saved_state;
bool saved = false;

// The terminal whose echo is off while a hidden answer is read; the signal
// handler needs it to give the user a working terminal back.
volatile std::sig_atomic_t g_hidden_fd = -1;
struct sigaction g_old_int {};
struct sigaction g_old_term {};

void RestoreEchoAndExit(int) {
    RestoreEcho(static_cast<int>(g_hidden_fd));
    ::_exit(2);
}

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
        saved = false;
    }
}

HiddenInput::HiddenInput(int fd) : fd_(fd) {
    g_hidden_fd = fd;
    struct sigaction action {};
    action.sa_handler = RestoreEchoAndExit;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_old_int);
    ::sigaction(SIGTERM, &action, &g_old_term);
    echo_off_ = DisableEcho(fd);
}

HiddenInput::~HiddenInput() {
    if (echo_off_) RestoreEcho(fd_);
    ::sigaction(SIGINT, &g_old_int, nullptr);
    ::sigaction(SIGTERM, &g_old_term, nullptr);
    g_hidden_fd = -1;
}

void PrepareStandardStreams() {}

}  // namespace platform

#endif  // _WIN32
