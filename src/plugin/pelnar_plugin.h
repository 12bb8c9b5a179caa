#pragma once
// The plug-in object the host talks to: its metadata, and one command line
// run from start to exit status.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/plugin/plugin.h"
#include "hostsdk/terminal/ui.h"
#include "plugin/command/dependencies.h"
#include "plugin/command/root.h"
#include "plugin/context/context.h"

namespace plugin {

class PelnarPlugin final : public hostsdk::plugin::Plugin {
public:
    // Creates the plug-in's context for one run; fails with NotLoggedIn when
    // the host has no IAM token.
    using ContextFactory = std::function<common::Result<std::unique_ptr<context::Context>>(
        hostsdk::plugin::PluginContext&, const std::vector<std::string>&)>;
    // The terminal UI the failure block is printed through.
    using UIFactory = std::function<std::unique_ptr<hostsdk::terminal::UI>()>;
    // Installs the process-wide trace logger for the run, and closes it.
    struct TraceHooks {
        std::function<void(hostsdk::plugin::PluginContext&)> SetUp;
        std::function<void()> Close;
    };

    // `root` holds the registered commands, which were built over `deps`;
    // Run fills `deps` with the context it creates.
    PelnarPlugin(command::RootCommand& root, command::Dependencies& deps, std::ostream& out, std::ostream& err);

    void SetContextFactory(ContextFactory factory) { context_factory_ = std::move(factory); }
    void SetUIFactory(UIFactory factory) { ui_factory_ = std::move(factory); }
    void SetTraceHooks(TraceHooks hooks) { trace_hooks_ = std::move(hooks); }

    hostsdk::plugin::PluginMetadata GetMetadata() override;
    std::string Name() override;
    // The command's success status (0 unless it says otherwise) on success; 1 after printing the failure (and help where it helps);
    // the number a fault's text reads as, else 1, after a fault.
    int Run(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

private:
    int RunCommandLine(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args);
    int ReportFailure(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                      common::Error error, cli::Command* found);

    command::RootCommand& root_;
    command::Dependencies& deps_;
    std::ostream& out_;
    std::ostream& err_;
    ContextFactory context_factory_;
    UIFactory ui_factory_;
    TraceHooks trace_hooks_;
    std::unique_ptr<context::Context> context_;
};

// The context factory of this stage: the host's IAM token must be present.
common::Result<std::unique_ptr<context::Context>> RequireLogin(hostsdk::plugin::PluginContext& context,
                                                               const std::vector<std::string>& args);

// Whether the entry point shows the command's help after this error.
bool HelpFollows(const common::Error& error);

// The exit status a fault's text stands for: its decimal value, else 1.
int StatusFromFaultText(const std::string& text);

}  // namespace plugin
