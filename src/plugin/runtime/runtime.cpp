/*
 * Builds what a run holds: contexts that own their UI, transport and client, the layered
 * transports, and the trace logger shared by the whole process. RunResources is a base listed
 * before the context base, so the resources exist before the context receives references to them
 * and outlive it. NewContext works in a fixed order: it checks the settings, then picks colours,
 * builds the UI, creates the plug-in directory, builds the transport and client, and finally the
 * context. The offline path skips everything after the UI.
 */
#include "plugin/runtime/runtime.h"

#include <iostream>

#include "hostsdk/http/trace_logging_transport.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "hostsdk/trace/logger.h"
#include "platform/files.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/context/offline_context.h"
#include "plugin/context/pelnar_context.h"
#include "plugin/runtime/http_timeout.h"
#include "transport/https_round_tripper.h"

namespace plugin::runtime {

namespace {

// The pieces a run's context owns, built before the context itself.
struct RunResources {
    std::unique_ptr<hostsdk::terminal::UI> ui;
    std::shared_ptr<transport::RoundTripper> http;
    std::unique_ptr<api::PelnarClient> client;
};

// Base order matters: RunResources is built first and destroyed last, so *ui and client stay valid
// for the whole life of PelnarContext.
class RunContext final : private RunResources, public context::PelnarContext {
public:
    RunContext(RunResources resources, hostsdk::plugin::PluginContext& pc, const std::vector<std::string>& args)
        : RunResources(std::move(resources)),
          PelnarContext(
              pc, *ui,
              [client = client.get()]() -> common::Result<std::vector<models::Instance>> {
                  auto listed = client->ListInstances();
                  if (!listed.ok()) return listed.error();
                  return listed->Items;
              },
              pc.PluginDirectory(), args, client.get()) {}
};

class OfflineRunContext final : private RunResources, public context::OfflineContext {
public:
    OfflineRunContext(RunResources resources, hostsdk::plugin::PluginContext& pc, const std::vector<std::string>& args)
        : RunResources(std::move(resources)), OfflineContext(pc, *ui, args) {}
};

}  // namespace

std::unique_ptr<context::Context> NewOfflineContext(hostsdk::plugin::PluginContext& pc,
                                                    const std::vector<std::string>& args,
                                                    const platform::Environment& env) {
    // Offline runs skip the setting checks, the directory and the client, so they work without a
    // login.
    hostsdk::terminal::SetUserAskedForColors(pc.ColorEnabled(), env);
    RunResources resources;
    resources.ui = hostsdk::terminal::NewStdUI();
    return std::make_unique<OfflineRunContext>(std::move(resources), pc, args);
}

common::Result<std::unique_ptr<context::Context>> NewContext(hostsdk::plugin::PluginContext& pc,
                                                             const std::vector<std::string>& args,
                                                             const platform::Environment& env,
                                                             const RunRetries& retries) {
    // The settings are checked before anything is built, and a retry error wins over a time-out
    // error.
    if (const common::Status& setting = retries.Check()) return *setting;
    if (common::Status setting = CheckHttpTimeout(env)) return *setting;
    hostsdk::terminal::SetUserAskedForColors(pc.ColorEnabled(), env);

    RunResources resources;
    resources.ui = hostsdk::terminal::NewStdUI();

    const std::string dir = pc.PluginDirectory();
    // An empty directory is skipped. An existing one is left as it is, and otherwise it is created
    // with mode 0755, with any failure returned as the error.
    if (!dir.empty() && !platform::DirExists(dir)) {
        std::string error;
        if (!platform::MakeDirs(dir, 0755, error)) return common::Error(error);
    }

    // The client receives a reference to this transport. Both end up in the same RunContext, so
    // the transport outlives the client.
    resources.http = NewServiceTransport(env, retries);

    auto client = api::NewPelnarClient(pc, *resources.http, env);
    if (!client.ok()) return client.error();
    resources.client = std::move(*client);

    return std::unique_ptr<context::Context>(new RunContext(std::move(resources), pc, args));
}

std::unique_ptr<transport::RoundTripper> NewServiceTransport(const platform::Environment& env,
                                                             const RunRetries& retries) {
    // One HTTPS client for every service of the run, so connections are
    // reused; every attempt of a request passes the trace transport.
    auto https = std::make_shared<transport::HttpsRoundTripper>(env);
    // Retries wrap the trace layer, so every attempt, including each retry, reaches the trace
    // before HTTPS.
    return retries.Wrap(std::make_shared<hostsdk::http::TraceLoggingTransport>(https));
}

std::unique_ptr<transport::RoundTripper> NewRefreshTransport(const platform::Environment& env,
                                                             const RunRetries& retries) {
    return retries.Wrap(std::make_shared<transport::HttpsRoundTripper>(env));
}

void SetUpTrace(hostsdk::plugin::PluginContext& pc, const platform::Environment& env) {
    // TARVELCLOUD_TRACE takes precedence over SKYVANE_TRACE, and the host's setting is used only
    // when both are empty. The logger is given std::cerr as its stream.
    std::string setting = env.FirstNonEmpty({"TARVELCLOUD_TRACE", "SKYVANE_TRACE"});
    if (setting.empty()) setting = pc.Trace();
    hostsdk::trace::SetLogger(hostsdk::trace::NewLogger(setting, std::cerr));
}

// Closes whatever logger SetUpTrace installed.
void CloseTrace() { hostsdk::trace::GetLogger()->Close(); }

}  // namespace plugin::runtime
