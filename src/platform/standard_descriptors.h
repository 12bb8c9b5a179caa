#pragma once
// Descriptors 0, 1 and 2 as the run found them.
namespace platform {

// Opens on the null device any of descriptors 0, 1 and 2 that is closed.
// Call it first, before anything opens a file or a socket: the lowest free
// descriptor would otherwise be handed to that file or socket, and what the
// run prints to standard output or error would be written into it.
void EnsureStandardDescriptors();

// Whether descriptor 0 was closed when EnsureStandardDescriptors ran. It then
// reads as the null device, so a reader that must not take a closed input
// for an empty one asks here.
bool StandardInputWasClosed();

}  // namespace platform
