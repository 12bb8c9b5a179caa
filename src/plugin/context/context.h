#pragma once
// The plug-in's own per-process context, as every command sees it: the
// terminal UI, the service client, the host's plug-in context, and the
// instance cache with the remembered context instance. The implementation
// (`pelnarContext`) lives beside this interface.
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/plugin/plugin_context.h"
#include "hostsdk/terminal/ui.h"
#include "plugin/models/instance.h"

namespace plugin::api {
class PelnarClient;  // the service client; only its address crosses this interface
}

namespace plugin::context {

class Context {
public:
    virtual ~Context() = default;

    virtual std::string APIEndpoint() const = 0;
    virtual std::string CLIName() const = 0;
    virtual hostsdk::terminal::UI& UI() = 0;
    virtual const std::vector<std::string>& Args() const = 0;
    virtual api::PelnarClient* Client() = 0;
    virtual hostsdk::plugin::PluginContext& GetPluginContext() = 0;
    // Empty when no resource group is targeted.
    virtual std::string CurrentResourceGroupID() const = 0;

    // The remembered context instance; a plain error ("Context instance is
    // not set yet. ...") when there is none.
    virtual common::Result<models::Instance> GetContextInstance() = 0;
    // The instance with that name, GUID or CRN (cache, then one refresh).
    virtual common::Result<models::Instance> GetInstance(const std::string& text) = 0;
    virtual common::Status SetContextInstance(const std::string& text) = 0;
    virtual common::Status UnSetContextInstance() = 0;
    virtual common::Status InstancesRefresh(const std::vector<models::Instance>& instances) = 0;
    virtual common::Status AddInstance(const models::Instance& instance) = 0;
    virtual common::Status UpdateInstance(const models::Instance& instance) = 0;
    virtual common::Status DeleteInstance(const models::Instance& instance) = 0;
};

}  // namespace plugin::context
