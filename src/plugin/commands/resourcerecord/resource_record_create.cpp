#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/commands/resourcerecord/record_flags.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

std::vector<std::vector<std::string>> CreateUsage() {
    const std::string zone = constant::ARGS_ZONE;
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
    explicit RRCreate(command::Dependencies& deps)
        : BaseCommand(deps, "resource-record-create", T("Create a resource record."), CreateUsage(),
                      constant::ARGS_USAGE_ZONE()) {
        cmd_.args = ZoneID();
        AddRecordFlags(cmd_, {rrData, rData, JsonStr}, false);
        AddFlagInstance();
        AddFlagOutput();
    }

    models::RRData rrData;
    models::Rdata rData;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        bool from_json = !JsonStr.empty();
        if (from_json) {
            if (auto status = MergeRecordJSON(JsonStr, rrData)) return status;
        }
        if (!IsSupportedRecordType(rrData.Type)) {
            return errors::InvalidString(rrData.Type, "type", SupportedRecordTypes());
        }
        if (rrData.Name.empty()) return common::Fail(T("Resource record name can not be empty."));
        if (!from_json) {
            if (auto status = CheckRecordFlags(rrData.Type, rData, rrData, false)) return status;
        }
        // The typed record data (from "rdata" or from the flags) is built by
        // the service client's record data mapping.
        if (rrData.TTL == 0) {
            rrData.TTL = kDefaultTTL;
        } else if (!IsValidTTL(rrData.TTL)) {
            return InvalidTTL(rrData.TTL);
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRCreateCommand(command::Dependencies& deps) {
    return std::make_unique<RRCreate>(deps);
}

}  // namespace plugin::commands::resourcerecord
