/*
 * Implements resource-record-update. CheckFirst takes the type from the record id before the
 * instance is resolved. Check then merges the flags or the JSON into rrData, applying the PTR rule
 * and reading the current TTL when none was given. Run PUTs the result. The type never comes from
 * --type, and a request for the current record is sent only when the TTL was left out.
 */
#include <algorithm>
#include <cctype>

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/commands/resourcerecord/record_flags.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

// Like create's patterns, but without --type. The PTR line offers only --ttl, and SRV service and
// protocol are optional.
std::vector<command::UsageWords> UpdateUsage() {
    const std::string_view zone = constant::ARGS_ZONE;
    const std::string_view record = constant::ARGS_DNS_RECORD;
    return {
        {zone, record, "(-r, --record-content @JSON_FILE | JSON_STRING)", constant::USAGE_OPTIONS},
        {zone, record, "--name NAME", "--ipv4 IP_ADDRESS", "[--ttl TTL]"},
        {zone, record, "--name NAME", "--ipv6 IP_ADDRESS", "[--ttl TTL]"},
        {zone, record, "--name NAME", "--cname CNAME", "[--ttl TTL]"},
        {zone, record, "[--ttl TTL]"},
        {zone, record, "--name NAME", "--text TEXT", "[--ttl TTL]"},
        {zone, record, "--name NAME", "--exchange EXCHANGE", "--preference PREFERENCE", "[--ttl TTL]"},
        {zone, record, "--name NAME", "--priority PRIORITY", "--weight WEIGHT", "--port PORT", "--target TARGET ",
         "[--service SERVICE]", "[--protocol PROTOCOL]", "[--ttl TTL]"},
    };
}

class RRUpdate final : public command::BaseCommand {
public:
    explicit RRUpdate(command::Dependencies& deps) : BaseCommand(deps, kRRUpdate) {
        cmd_.args = WithZoneID(constant::ARGS_DNS_RECORD);
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddRecordFlags(cmd_, {rrData, rdataFlags, JsonStr}, true);
        AddFlagInstance();
        AddFlagOutput();
    }

    models::RRData rrData;
    models::RdataFlagValues rdataFlags;

protected:
    // The record id is checked before the preparation.
    common::Status CheckFirst(const std::vector<std::string>& args) override {
        // Runs before the preparation step, so a bad id fails without any instance lookup.
        const std::string& recordID = args[1];
        if (!HasRecordType(recordID)) return InvalidRecordID();
        // The part before the first colon, upper-cased: "a:1" gives "A", "ptr:1" gives "PTR", and
        // "ns:1" gives "NS".
        rrData.Type = recordID.substr(0, recordID.find(':'));
        std::transform(rrData.Type.begin(), rrData.Type.end(), rrData.Type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return common::Ok();
    }

    common::Status Check(const std::vector<std::string>& args) override {
        const std::string& recordID = args[1];
        // A prefix that names no known type, such as "NS", gets the same invalid-id error as a
        // missing colon.
        if (!IsSupportedRecordType(rrData.Type)) return InvalidRecordID();

        bool from_json = !JsonStr.empty();
        if (from_json) {
            // A "type" key in the JSON replaces the type taken from the id.
            if (auto status = MergeRecordJSON(JsonStr, rrData)) return status;
        } else if (auto status = CheckRecordFlags(rdataFlags, rrData, true)) {
            return status;
        }
        // Every type but PTR needs a name. From JSON, the record data is taken from "rdata" alone,
        // as on create.
        if (rrData.Type != "PTR") {
            if (from_json) {
                auto typed = api::PelnarClient::LoadRdata(rrData.Type, rrData.RawRdata);
                if (!typed.ok()) return typed.error();
                rrData.Rdata = std::move(*typed);
            }
            if (rrData.Name.empty()) return common::Fail(T("Resource record name can not be empty."));
        } else if (from_json && !rrData.RawRdata.empty()) {
            // Only the TTL of a PTR record changes. Record data given for one
            // is kept, so that the service client refuses the update rather
            // than reporting success for a value it did not change.
            auto typed = api::PelnarClient::LoadRdata(rrData.Type, rrData.RawRdata);
            if (!typed.ok()) return typed.error();
            rrData.Rdata = std::move(*typed);
        }
        // A given TTL only has to be one of the accepted values; no request for the current record
        // is made.
        if (rrData.TTL != 0) {
            if (!IsValidTTL(rrData.TTL)) return InvalidTTL(rrData.TTL);
            return common::Ok();
        }
        // Without --ttl the record keeps its current TTL, read from the service.
        auto current = Client->GetRR(GetServiceInstanceId(), args[0], recordID);
        if (!current.ok()) return current.error();
        // A current record without a TTL leaves rrData.TTL at 0.
        rrData.TTL = current->TTL.value_or(0);
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Updating resource record '{{.DnsRecord}}' in zone '{{.ZoneID}}' for service instance "
              "'{{.Instance}}' ...",
              {{"DnsRecord", EntityNameColor(args[1])},
               {"ZoneID", EntityNameColor(args[0])},
               {"Instance", EntityNameColor(Instance)}}));
        // The id is passed as typed; the type upper-cased in CheckFirst is only used for the
        // checks.
        auto record = Client->UpdateRR(GetServiceInstanceId(), args[0], args[1], rrData);
        if (!record.ok()) return record.error();
        Ok();
        // A failure to show the updated record is reported, as by the other
        // record commands.
        return Show(*record);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<RRUpdate>(deps);
}

// The same two positional arguments as show and delete, with the usage patterns from UpdateUsage.
const command::CommandInfo kRRUpdate{
    .name = "resource-record-update",
    .summary = "Update a resource record.",
    .usage = [] { return command::UsagePatterns{UpdateUsage()}; },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_DNS_RECORD()}};
        },
    .make = NewRRUpdateCommand,
};

}  // namespace plugin::commands::resourcerecord
