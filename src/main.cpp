// The process entry: the arguments after the program name go to the
// plug-in's start-up and the host SDK.
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/core_dumps.h"
#include "platform/environment.h"
#include "platform/standard_descriptors.h"
#include "plugin/entry/startup.h"

#ifdef _WIN32
// The wide entry point: the command line as Windows holds it, in UTF-16.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    // Before anything opens a file or a socket, which would otherwise take a
    // closed standard descriptor and receive what is printed there.
    platform::EnsureStandardDescriptors();
    // Before any token is read into memory.
    platform::DisableCoreDumps(platform::ProcessEnv());
    platform::PrepareStandardStreams();
    return plugin::entry::Main(platform::ArgumentsAfterProgram(argc, argv));
}
