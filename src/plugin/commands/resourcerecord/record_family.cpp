/*
 * Builds, once, the record family that the shared show and delete flows use for resource-record
 * and resource-record-delete. It holds the progress and prompt messages, the mapping from
 * positional arguments to message data, the record id check and the two service calls. Each call
 * receives the zone and the record id exactly as typed.
 */
#include "plugin/commands/resourcerecord/record_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"

namespace plugin::commands::resourcerecord {

const Family& RecordFamily() {
    using hostsdk::terminal::EntityNameColor;
    // A function-local static, so the family is built on first use and then shared by every
    // command that asks for it.
    static const Family family{
        .getting = "Getting resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for service instance "
                   "'{{.ServiceInstanceName}}' ...",
        .listing = "Listing resource records in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .emptyList = "No resource record was created in the zone.",
        .confirmDelete = "Really delete resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for "
                         "service instance '{{.ServiceInstanceName}}'?",
        .deleting = "Deleting resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for service instance "
                    "'{{.ServiceInstanceName}}' ...",
        .forceUsage = "Delete resource record without prompting for confirmation.",
        // The list's message names the zone and the instance by other keys.
        .names =
            [](const command::Args& args, const std::string& instance) {
                // The instance goes under two keys because the get, delete and prompt messages use
                // ServiceInstanceName while the list message uses Instance.
                i18n::Data data{{"ServiceInstanceName", EntityNameColor(instance)},
                                {"Instance", EntityNameColor(instance)}};
                // Guarded because a list has only a zone argument. The zone goes under ZoneID for
                // the single-record messages and under Zone for the list.
                if (!args.empty()) data["ZoneID"] = data["Zone"] = EntityNameColor(args[0]);
                if (args.size() > 1) data["DnsRecordID"] = EntityNameColor(args[1]);
                return data;
            },
        .checkArgs =
            [](const command::Args& args) -> common::Status {
                // at(1) assumes the record id is present. An id with no colon, such as "record1",
                // is refused before any request.
                if (!HasRecordType(args.at(1))) return InvalidRecordID();
                return common::Ok();
            },
        .get =
            [](command::BaseCommand& c, const command::Args& args) {
                return c.Client->GetRR(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
        .remove =
            [](command::BaseCommand& c, const command::Args& args, const models::RR&) {
                // The record fetched beforehand is not used; the deletion names the record only by
                // zone and id.
                return c.Client->DeleteRR(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
    };
    return family;
}

}  // namespace plugin::commands::resourcerecord
