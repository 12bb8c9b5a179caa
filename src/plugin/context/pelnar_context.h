#pragma once
// The plug-in's own per-run context: the host's context, the terminal UI,
// the instance cache with the context instance, and instance resolution by
// name, GUID or CRN.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/plugin/plugin_context.h"
#include "hostsdk/terminal/ui.h"
#include "plugin/context/context.h"
#include "plugin/context/instance_cache.h"
#include "plugin/models/instance.h"

namespace plugin::context {

// Lists every instance of the account from the resource controller.
using InstanceLister = std::function<common::Result<std::vector<models::Instance>>()>;

class PelnarContext : public Context {
public:
    // `cache_dir` is the plug-in directory; the cache file is "<dir>/cache".
    PelnarContext(hostsdk::plugin::PluginContext& pc, hostsdk::terminal::UI& ui, InstanceLister lister,
                  const std::string& cache_dir, std::vector<std::string> args = {},
                  api::PelnarClient* client = nullptr);

    std::string APIEndpoint() const override { return pc_.APIEndpoint(); }
    std::string CLIName() const override { return pc_.CLIName(); }
    hostsdk::terminal::UI& UI() override { return ui_; }
    const std::vector<std::string>& Args() const override { return args_; }
    api::PelnarClient* Client() override { return client_; }
    hostsdk::plugin::PluginContext& GetPluginContext() override { return pc_; }
    std::string CurrentResourceGroupID() const override { return pc_.CurrentResourceGroup().GUID; }

    common::Result<models::Instance> GetContextInstance() override;
    common::Result<models::Instance> GetInstance(const std::string& text) override;
    common::Status SetContextInstance(const std::string& text) override;
    common::Status UnSetContextInstance() override;
    common::Status InstancesRefresh(const std::vector<models::Instance>& instances) override;
    common::Status AddInstance(const models::Instance& instance) override;
    common::Status UpdateInstance(const models::Instance& instance) override;
    common::Status DeleteInstance(const models::Instance& instance) override;

    // The context instance as loaded from the cache file, for tests.
    const std::optional<models::Instance>& ContextInstance() const { return context_instance_; }

private:
    // Matches by name or GUID (and by ID for SetContextInstance), from the cache.
    std::vector<models::Instance> MatchByNameOrGuid(const std::string& text, bool match_id) const;
    common::Result<models::Instance> Pick(const std::vector<models::Instance>& matches);
    common::Status Refresh();
    common::Error NotExist(const std::string& text) const;

    hostsdk::plugin::PluginContext& pc_;
    hostsdk::terminal::UI& ui_;
    InstanceLister lister_;
    InstanceCache cache_;
    std::vector<std::string> args_;
    api::PelnarClient* client_;
    std::optional<models::Instance> context_instance_;
};

}  // namespace plugin::context
