#pragma once
// What a real run needs beyond the command tree: the plug-in context over
// the terminal, the HTTPS transport with tracing, and the service client;
// and the process-wide trace logger.
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/plugin/plugin_context.h"
#include "platform/environment.h"
#include "plugin/context/context.h"

namespace plugin::runtime {

// Creates the run's context (colour choice, terminal UI, plug-in directory,
// service client, instance cache). Fails with the client's error, such as
// NotLoggedIn, before anything else happens.
common::Result<std::unique_ptr<context::Context>> NewContext(hostsdk::plugin::PluginContext& pc,
                                                             const std::vector<std::string>& args,
                                                             const platform::Environment& env);

// Installs the trace logger chosen by TARVELCLOUD_TRACE / SKYVANE_TRACE,
// else the host's trace setting.
void SetUpTrace(hostsdk::plugin::PluginContext& pc, const platform::Environment& env);
// Closes it (the file logger's file).
void CloseTrace();

}  // namespace plugin::runtime
