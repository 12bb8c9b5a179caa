/*
 * Checks the parts of a record that the command line alone decides: the type against the
 * record-type table, the TTL against a fixed list, the typed record data built from the value
 * flags, and a JSON document laid over those flag values. Create and update call these from their
 * Check steps, and each function changes nothing but the RRData passed to it.
 */
#include "plugin/commands/resourcerecord/record_checks.h"

#include <algorithm>

#include "core/json_text.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::resourcerecord {

const std::vector<std::string>& SupportedRecordTypes() { return models::RecordTypeNames(); }

bool IsSupportedRecordType(const std::string& type) { return models::FindRecordType(type) != nullptr; }

const std::vector<int64_t>& AcceptedTTLs() {
    static const std::vector<int64_t> valid{60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 43200};
    return valid;
}

// A linear search of the ten accepted values: 900 passes, while 100 and 7 fail, as does 0, which
// callers treat as "not given" before they get here.
bool IsValidTTL(int64_t ttl) {
    const auto& valid = AcceptedTTLs();
    return std::find(valid.begin(), valid.end(), ttl) != valid.end();
}

common::Error InvalidTTL(int64_t ttl) { return errors::InvalidValue(std::to_string(ttl), "ttl", ""); }

common::Status CheckRecordFlags(const models::RdataFlagValues& flags, models::RRData& record, bool forUpdate) {
    const models::RecordType* type = models::FindRecordType(record.Type);
    // An unknown type passes untouched here; callers reject it beforehand with
    // IsSupportedRecordType.
    if (type == nullptr) return common::Ok();
    // Service and protocol are required only on create; on update they may stay empty and are sent
    // as empty strings.
    if (type->needsServiceAndProtocol && !forUpdate) {
        if (record.Service.empty()) return errors::InputMissing("service");
        if (record.Protocol.empty()) return errors::InputMissing("protocol");
    }
    auto rdata = models::TypedRdataFromFlags(*type, flags, forUpdate);
    if (!rdata.ok()) return rdata.error();
    record.Rdata = std::move(*rdata);
    return common::Ok();
}

common::Status MergeRecordJSON(const std::string& json, models::RRData& record) {
    // Parsing without exceptions means malformed text does not throw; the resulting discarded
    // value is handed to Read, which reports it.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    models::RRDocument doc;
    if (auto st = core::json::Read(value, doc, core::json::Dialect::kDocument)) return st;
    if (doc.TTL) record.TTL = *doc.TTL;
    if (doc.Name) record.Name = *doc.Name;
    if (doc.Type) record.Type = *doc.Type;
    if (doc.Service) record.Service = *doc.Service;
    if (doc.Protocol) record.Protocol = *doc.Protocol;
    // RawRdata is reset even when "rdata" is absent, so an empty string means "no rdata key".
    // Update relies on this for PTR records, and create's LoadRdata then fails on the empty text.
    record.RawRdata = doc.Rdata ? core::SafeDump(*doc.Rdata) : std::string();
    return common::Ok();
}

}  // namespace plugin::commands::resourcerecord
