#pragma once
// What a real run needs beyond the command tree: the plug-in context over
// the terminal, the HTTPS transport with retries and tracing, and the
// service client; and the process-wide trace logger.
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/plugin/plugin_context.h"
#include "platform/environment.h"
#include "plugin/context/context.h"
#include "plugin/runtime/retries.h"
#include "transport/http.h"

namespace plugin::runtime {

// Creates the run's context (colour choice, terminal UI, plug-in directory,
// service client, instance cache). Fails with the retry or time-out
// setting's error, or with the client's error, such as NotLoggedIn, before
// anything else happens.
// Every service request passes the run's retry rule, then the trace, then
// HTTPS, so each attempt is traced.
common::Result<std::unique_ptr<context::Context>> NewContext(hostsdk::plugin::PluginContext& pc,
                                                             const std::vector<std::string>& args,
                                                             const platform::Environment& env,
                                                             const RunRetries& retries);

// The transport of every service request: retries over the trace over one
// HTTPS client. It carries concurrent requests, as HTTPS does.
std::unique_ptr<transport::RoundTripper> NewServiceTransport(const platform::Environment& env,
                                                             const RunRetries& retries);

// The context of a command line that works offline: the terminal UI alone.
// It needs no login and touches no file: no plug-in directory, no cache.
std::unique_ptr<context::Context> NewOfflineContext(hostsdk::plugin::PluginContext& pc,
                                                    const std::vector<std::string>& args,
                                                    const platform::Environment& env);

// The transport of the IAM token refresh: HTTPS under the run's retry rule,
// untraced as the refresh has always been.
std::unique_ptr<transport::RoundTripper> NewRefreshTransport(const platform::Environment& env,
                                                             const RunRetries& retries);

// Installs the trace logger chosen by TARVELCLOUD_TRACE / SKYVANE_TRACE,
// else the host's trace setting.
void SetUpTrace(hostsdk::plugin::PluginContext& pc, const platform::Environment& env);
// Closes it (the file logger's file).
void CloseTrace();

}  // namespace plugin::runtime
