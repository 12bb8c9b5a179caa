#pragma once
// The context of a command line that works offline (zone-check of a file):
// the terminal UI and the host's context, and no service client, instance
// cache or login. Anything that would need them is an error, so an offline
// command that reached for the service would say so rather than send.
#include <string>
#include <vector>

#include "plugin/context/context.h"

namespace plugin::context {

class OfflineContext : public Context {
public:
    OfflineContext(hostsdk::plugin::PluginContext& pc, hostsdk::terminal::UI& ui, std::vector<std::string> args)
        : pc_(pc), ui_(ui), args_(std::move(args)) {}

    std::string APIEndpoint() const override { return pc_.APIEndpoint(); }
    std::string CLIName() const override { return pc_.CLIName(); }
    hostsdk::terminal::UI& UI() override { return ui_; }
    const std::vector<std::string>& Args() const override { return args_; }
    api::PelnarClient* Client() override { return nullptr; }
    hostsdk::plugin::PluginContext& GetPluginContext() override { return pc_; }
    std::string CurrentResourceGroupID() const override { return {}; }

    common::Result<models::Instance> GetContextInstance() override { return Offline(); }
    common::Result<models::Instance> GetInstance(const std::string&) override { return Offline(); }
    common::Status SetContextInstance(const std::string&) override { return Offline(); }
    common::Status UnSetContextInstance() override { return Offline(); }
    common::Status InstancesRefresh(const std::vector<models::Instance>&) override { return Offline(); }
    common::Status AddInstance(const models::Instance&) override { return Offline(); }
    common::Status UpdateInstance(const models::Instance&) override { return Offline(); }
    common::Status DeleteInstance(const models::Instance&) override { return Offline(); }

private:
    static common::Error Offline() { return common::Error("this command line works offline: no instance is used"); }

    hostsdk::plugin::PluginContext& pc_;
    hostsdk::terminal::UI& ui_;
    std::vector<std::string> args_;
};

}  // namespace plugin::context
