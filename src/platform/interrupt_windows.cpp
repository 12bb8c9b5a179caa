/*
 * Forwards the catcher to the windows helpers: catching is turned on in the constructor and off in
 * the destructor, and the flag and the exit are delegated too.
 */
#include "platform/interrupt.h"

#ifdef _WIN32

#include "platform/ctrl_events_windows.h"

namespace platform {

InterruptCatcher::InterruptCatcher() { windows::CatchInterrupts(true); }

InterruptCatcher::~InterruptCatcher() { windows::CatchInterrupts(false); }

bool InterruptCatcher::Caught() const { return windows::InterruptCaught(); }

void EndAsInterrupted() { windows::ExitAsInterrupted(); }

}  // namespace platform

#endif  // _WIN32
