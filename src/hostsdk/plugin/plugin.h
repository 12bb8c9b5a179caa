#pragma once
// The plug-in interface and the single entry point the process hands its
// arguments to.
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostsdk/plugin/metadata.h"
#include "hostsdk/plugin/plugin_context.h"
#include "platform/environment.h"
#include "transport/http.h"

namespace hostsdk::plugin {

class Plugin {
public:
    virtual ~Plugin() = default;
    virtual PluginMetadata GetMetadata() = 0;
    // The plug-in's name alone, which every run needs; a plug-in whose
    // metadata costs something to make answers it without making them.
    virtual std::string Name() { return GetMetadata().Name; }
    // Runs one command line; returns the process exit status.
    virtual int Run(PluginContext& context, const std::vector<std::string>& args) = 0;
};

// Creates the HTTP transport the IAM token refresh is sent through. It is
// called only when a refresh actually happens; when none is given, the
// HTTPS transport is used.
using TransportFactory = std::function<std::unique_ptr<transport::RoundTripper>()>;

// Exactly ["SendMetadata"]: writes the metadata JSON to `out` and returns 0.
// Otherwise builds the plug-in context over the host configuration, switches
// the SDK's texts to its locale and returns plugin.Run(context, args). A
// configuration fault before Run is printed on `err` and gives status 1.
int StartWithArgs(Plugin& plugin, const std::vector<std::string>& args, std::ostream& out,
                  const platform::Environment& env, std::ostream& err = std::cerr,
                  TransportFactory transportFactory = {});

}  // namespace hostsdk::plugin
