/*
 * Builds the instance family used by the generic show and delete flows. It is one static table of
 * message texts and callbacks: they look instances up in the context, delete them through the
 * service client, and refresh the context's cache after a listing.
 */
#include "plugin/commands/instance/instance_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/instance/instance_support.h"

namespace plugin::commands::instance {

const Family& InstanceFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::Instance;
    // Showing an instance says nothing before it; deleting one asks by its
    // name and id, and says nothing before deleting.
    static const Family family{
        .listing = "Retrieving service instances for service '{{.ServiceName}}' ...",
        .confirmDelete = "Really delete the service instance {{.NAME}} with ID {{.ID}} ?",
        .forceUsage = "Delete instance without prompting for confirmation.",
        .inInstance = false,
        .names = [](const command::Args&,
                    const std::string&) { return i18n::Data{{"ServiceName", EntityNameColor(kServiceName)}}; },
        .questionNames =
            [](const Instance& fetched) {
                // Both values go into the confirmation question, for example "Really delete the
                // service instance dns with ID g1 ?".
                return i18n::Data{{"NAME", EntityNameColor(fetched.Name)}, {"ID", EntityNameColor(fetched.Guid)}};
            },
        .get = [](command::BaseCommand& c, const command::Args& args) { return c.CC->GetInstance(args.at(0)); },
        .remove =
            [](command::BaseCommand& c, const command::Args&, const Instance& fetched) -> common::Status {
                if (auto status = RequireClient(c.Client)) return status;
                // The service delete comes first, so if it fails the cache still holds the
                // instance; a cache failure afterwards is ignored.
                if (auto status = c.Client->DeleteInstance(fetched.Guid)) return status;
                (void)c.CC->DeleteInstance(fetched);
                return common::Ok();
            },
        .list =
            [](command::BaseCommand& c, const command::Args&) -> common::Result<models::Instances> {
                // Dereferencing the status turns it into the Result's error.
                if (auto status = RequireClient(c.Client)) return *status;
                auto instances = c.Client->ListInstances();
                // The cache only saves later look-ups a call; the list is shown anyway.
                if (instances.ok()) (void)c.CC->InstancesRefresh(instances->Items);
                return instances;
            },
    };
    // Built once on the first call and shared by every command after that.
    return family;
}

}  // namespace plugin::commands::instance
