#pragma once
// The process's start-up: language and colours first, then every command
// registered on the root (built only when run), then the host SDK's entry
// point.
#include <string>
#include <vector>

#include "platform/environment.h"
#include "plugin/command/dependencies.h"
#include "plugin/command/root.h"

namespace plugin::entry {

// Colours from the environment and the console, and the plug-in's language
// from the host configuration's Locale (read ignoring every error) or the
// operating system.
void InitLanguageAndColors(const platform::Environment& env);

// Registers every command on `root`, family by family: load balancers,
// monitors, pools, instances, permitted networks, resource records, zones.
// None is built here: a command is built over `deps` when a command line
// reaches it.
void RegisterCommands(command::RootCommand& root, command::Dependencies& deps);

// The whole process: start-up, then the host SDK's StartWithArgs with the
// arguments after the program name. Returns the exit status.
int Main(const std::vector<std::string>& args);

}  // namespace plugin::entry
