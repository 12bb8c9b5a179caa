// The process entry: the arguments after the program name go to the
// plug-in's start-up and the host SDK.
#include "platform/arguments.h"
#include "platform/console.h"
#include "plugin/entry/startup.h"

#ifdef _WIN32
// The wide entry point: the command line as Windows holds it, in UTF-16.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    platform::PrepareStandardStreams();
    return plugin::entry::Main(platform::ArgumentsAfterProgram(argc, argv));
}
