// The process entry: the arguments after the program name go to the
// plug-in's start-up and the host SDK.
#include <string>
#include <vector>

#include "plugin/entry/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return plugin::entry::Main(args);
}
