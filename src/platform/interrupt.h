#pragma once
// Ctrl-C as a request to stop rather than an immediate end, for work that
// must finish what it started (requests in flight) before it reports.
namespace platform {

// While one lives, SIGINT only sets a flag (interrupted system calls are
// restarted); the previous handling returns when it goes.
class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // Whether Ctrl-C arrived since this catcher was made. Safe from any thread.
    bool Caught() const;
};

// Ends the process as Ctrl-C would have (shells report 130), after the
// caller has written its report.
[[noreturn]] void EndAsInterrupted();

}  // namespace platform
