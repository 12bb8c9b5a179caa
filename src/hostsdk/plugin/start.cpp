/*
 * Starts a plugin process. A lone "SendMetadata" argument prints the plugin's metadata as JSON,
 * stamped with the SDK version, and returns 0 without building a context. Any other argument list
 * builds a context, applies its locale, and returns Run's status.
 */
#include "common/fault.h"
#include "hostsdk/i18n/i18n.h"
#include "hostsdk/plugin/plugin.h"
#include "hostsdk/plugin/plugin_context_impl.h"

namespace hostsdk::plugin {

namespace {
constexpr const char* METADATA_REQUEST = "SendMetadata";
}

int StartWithArgs(Plugin& plugin, const std::vector<std::string>& args, std::ostream& out,
                  const platform::Environment& env, std::ostream& err, TransportFactory transportFactory) {
    // Only an exact single argument matches, so {"SendMetadata", "zones"} goes to Run with both
    // arguments.
    if (args.size() == 1 && args[0] == METADATA_REQUEST) {
        PluginMetadata metadata = plugin.GetMetadata();
        metadata.SDKVersion = SDKVersion();
        out << MetadataJSON(metadata);
        out.flush();
        return 0;
    }

    auto context = InitPluginContext(plugin.Name(), env, std::move(transportFactory));
    try {
        // The first read of the host configuration happens here.
        i18n::UseLocale(context->Locale());
    } catch (const common::Fault& fault) {
        err << fault.Text() << "\n";
        err.flush();
        // A configuration fault ends the start with status 1 before Run is called.
        return 1;
    }
    return plugin.Run(*context, args);
}

}  // namespace hostsdk::plugin
