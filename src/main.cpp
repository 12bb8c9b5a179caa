// The process entry: the arguments after the program name go to the
// plug-in's start-up and the host SDK.
#include <string>
#include <vector>

#include "platform/core_dumps.h"
#include "platform/environment.h"
#include "platform/standard_descriptors.h"
#include "plugin/entry/startup.h"

int main(int argc, char** argv) {
    // Before anything opens a file or a socket, which would otherwise take a
    // closed standard descriptor and receive what is printed there.
    platform::EnsureStandardDescriptors();
    // Before any token is read into memory.
    platform::DisableCoreDumps(platform::ProcessEnv());
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return plugin::entry::Main(args);
}
