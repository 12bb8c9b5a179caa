#include <algorithm>
#include <cctype>

#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/commands/resourcerecord/record_flags.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

std::vector<std::vector<std::string>> UpdateUsage() {
    const std::string zone = constant::ARGS_ZONE;
    const std::string record = constant::ARGS_DNS_RECORD;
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
    explicit RRUpdate(command::Dependencies& deps)
        : BaseCommand(deps, "resource-record-update", T("Update a resource record."), UpdateUsage(),
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_DNS_RECORD()}) {
        cmd_.args = WithZoneID(constant::ARGS_DNS_RECORD);
        AddRecordFlags(cmd_, {rrData, rData, JsonStr}, true);
        AddFlagInstance();
        AddFlagOutput();
    }

    models::RRData rrData;
    models::Rdata rData;

protected:
    common::Status PreRun(const std::vector<std::string>& args) override {
        const std::string& recordID = args[1];
        if (!HasRecordType(recordID)) return InvalidRecordID();
        rrData.Type = recordID.substr(0, recordID.find(':'));
        std::transform(rrData.Type.begin(), rrData.Type.end(), rrData.Type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        if (!IsSupportedRecordType(rrData.Type)) return InvalidRecordID();

        bool from_json = !JsonStr.empty();
        if (from_json) {
            if (auto status = MergeRecordJSON(JsonStr, rrData)) return status;
        } else if (auto status = CheckRecordFlags(rrData.Type, rData, rrData, true)) {
            return status;
        }
        // Only the TTL of a PTR record changes; for the other types the typed
        // record data is built by the service client's record data mapping.
        if (rrData.Type != "PTR" && rrData.Name.empty()) {
            return common::Fail(T("Resource record name can not be empty."));
        }
        if (rrData.TTL != 0) {
            if (!IsValidTTL(rrData.TTL)) return InvalidTTL(rrData.TTL);
            return common::Ok();
        }
        // Without --ttl the record keeps its current TTL, read from the service.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<RRUpdate>(deps);
}

}  // namespace plugin::commands::resourcerecord
