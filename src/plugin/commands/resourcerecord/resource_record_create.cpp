/*
 * Implements resource-record-create: the options fill the command's fields during parsing, Check
 * turns them into a complete RRData, and Run posts that record and shows what the service returns.
 * When a JSON text is given, its keys override the flags, and its "rdata" alone supplies the
 * record data. Check must finish before Run, because Run sends rrData exactly as Check left it.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/commands/resourcerecord/record_flags.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

// One pattern for the JSON input, then one per supported type, each naming the value flags that
// type requires.
std::vector<command::UsageWords> CreateUsage() {
    const std::string_view zone = constant::ARGS_ZONE;
    return {
        {zone, "(-r, --record-content @JSON_FILE | JSON_STRING)", constant::USAGE_OPTIONS},
        {zone, "--type A", "--name NAME", "--ipv4 IP_ADDRESS", "[--ttl TTL]"},
        {zone, "--type AAAA", "--name NAME", "--ipv6 IP_ADDRESS", "[--ttl TTL]"},
        {zone, "--type CNAME", "--name NAME", "--cname CNAME", "[--ttl TTL]"},
        {zone, "--type PTR", "--name NAME", "--ptrdname PTRDNAME", "[--ttl TTL]"},
        {zone, "--type TXT", "--name NAME", "--text TEXT", "[--ttl TTL]"},
        {zone, "--type MX", "--name NAME", "--exchange EXCHANGE", "--preference PREFERENCE", "[--ttl TTL]"},
        {zone, "--type SRV", "--name NAME", "--service SERVICE", "--protocol PROTOCOL", "--priority PRIORITY",
         "--weight WEIGHT", "--port PORT", "--target TARGET ", "[--ttl TTL]"},
    };
}

class RRCreate final : public command::BaseCommand {
public:
    // The option targets are public members, so Check reads whatever the parser stored.
    explicit RRCreate(command::Dependencies& deps) : BaseCommand(deps, kRRCreate) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddRecordFlags(cmd_, {rrData, rdataFlags, JsonStr}, false);
        AddFlagInstance();
        AddFlagOutput();
    }

    models::RRData rrData;
    models::RdataFlagValues rdataFlags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // A non-empty JSON string switches the data source for the whole check, not just one
        // field.
        bool from_json = !JsonStr.empty();
        if (from_json) {
            // Merged first, so a "type" or "name" key in the JSON replaces the corresponding flag
            // before the checks below look at it.
            if (auto status = MergeRecordJSON(JsonStr, rrData)) return status;
        }
        // The type must match a table entry exactly, so "a" is refused with the full list of valid
        // types.
        if (!IsSupportedRecordType(rrData.Type)) {
            return errors::InvalidString(rrData.Type, "type", SupportedRecordTypes());
        }
        if (rrData.Name.empty()) return common::Fail(T("Resource record name can not be empty."));
        // From JSON, the value flags are ignored; LoadRdata fails if the text is empty or has
        // values of the wrong kind, such as a string preference.
        if (from_json) {
            // The record data comes from "rdata" alone; the value flags are ignored.
            auto typed = api::PelnarClient::LoadRdata(rrData.Type, rrData.RawRdata);
            if (!typed.ok()) return typed.error();
            rrData.Rdata = std::move(*typed);
        } else {
            // From flags, the per-type data flags are checked in order, and SRV additionally
            // requires service and protocol.
            if (auto status = CheckRecordFlags(rdataFlags, rrData, false)) return status;
        }
        // 0 means no TTL was given by flag or JSON, so 900 is used; any other value must be one of
        // the accepted ten.
        if (rrData.TTL == 0) {
            rrData.TTL = kDefaultTTL;
        } else if (!IsValidTTL(rrData.TTL)) {
            return InvalidTTL(rrData.TTL);
        }
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Creating resource record in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
              {{"Zone", EntityNameColor(args[0])}, {"Instance", EntityNameColor(Instance)}}));
        // args[0] is the zone. On success the returned record, not rrData, is what gets shown.
        auto record = Client->CreateRR(GetServiceInstanceId(), args[0], rrData);
        if (!record.ok()) return record.error();
        Ok();
        return Show(*record);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRCreateCommand(command::Dependencies& deps) {
    return std::make_unique<RRCreate>(deps);
}

// The usage lists the patterns from CreateUsage; the only positional argument is the zone.
const command::CommandInfo kRRCreate{
    .name = "resource-record-create",
    .summary = "Create a resource record.",
    .usage = [] { return command::UsagePatterns{CreateUsage()}; },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewRRCreateCommand,
};

}  // namespace plugin::commands::resourcerecord
