// Resource records and their type-specific data (rdata): from the record
// commands' flags or JSON to the typed records, and from those to the API.
#include <cctype>

#include "core/json_text.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::api {

namespace dns = zuzavazv1;
using models::TypedRdata;

namespace {

constexpr const char* kPTRUpdateError = "PTR record's name and value can't be updated.";

// The rdata member to send for a record of `type`: none for a type outside
// the known ones; for one of them, its record data must be there (the
// record commands always provide it), else nothing is sent at all.
common::Status FillRdata(const std::string& type, const TypedRdata& typed, std::optional<dns::RecordData>& out) {
    const models::RecordType* known = models::FindRecordType(type);
    if (known == nullptr) return common::Ok();
    if (typed.type != known) return common::Fail("The record data of a record of type " + type + " is missing.");
    out = typed.members;
    return common::Ok();
}

common::Result<models::RR> RecordOf(dns::Outcome<dns::ResourceRecord>&& outcome) {
    if (outcome.Err) return *outcome.Err;
    return models::RR(outcome.Result ? std::move(*outcome.Result) : dns::ResourceRecord{});
}

bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

common::Result<TypedRdata> PelnarClient::LoadRdata(const std::string& recordType, const std::string& rawJson) {
    if (IsBlank(rawJson)) return common::Error("unexpected end of JSON input");
    auto parsed = core::ParseJson(rawJson);
    if (!parsed) return parsed.error();
    return models::TypedRdataFromJson(recordType, *parsed);
}

common::Result<models::RR> PelnarClient::CreateRR(const std::string& instance, const std::string& zoneID,
                                                  const models::RRData& data) {
    dns::CreateResourceRecordOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.Name = data.Name;
    options.Type = data.Type;
    options.TTL = data.TTL;
    if (auto st = FillRdata(data.Type, data.Rdata, options.Rdata)) return *st;
    if (data.Type == "SRV") {
        options.Service = data.Service;
        options.Protocol = data.Protocol;
    }
    return RecordOf(DnsClient.CreateResourceRecord(&options));
}

common::Result<models::RR> PelnarClient::GetRR(const std::string& instance, const std::string& zoneID,
                                               const std::string& recordID) {
    dns::GetResourceRecordOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.RecordID = recordID;
    return RecordOf(DnsClient.GetResourceRecord(&options));
}

common::Result<models::RR> PelnarClient::UpdateRR(const std::string& instance, const std::string& zoneID,
                                                  const std::string& recordID, const models::RRData& data) {
    dns::UpdateResourceRecordOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.RecordID = recordID;
    options.TTL = data.TTL;
    if (data.Type == "PTR") {
        // The name and value of a PTR record follow its A/AAAA record.
        if (data.Rdata.type != nullptr || !data.Name.empty()) {
            return common::Error(kPTRUpdateError);
        }
    } else {
        options.Name = data.Name;
        if (auto st = FillRdata(data.Type, data.Rdata, options.Rdata)) return *st;
        if (data.Type == "SRV") {
            options.Service = data.Service;
            options.Protocol = data.Protocol;
        }
    }
    return RecordOf(DnsClient.UpdateResourceRecord(&options));
}

common::Status PelnarClient::DeleteRR(const std::string& instance, const std::string& zoneID,
                                      const std::string& recordID) {
    dns::DeleteResourceRecordOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.RecordID = recordID;
    return DnsClient.DeleteResourceRecord(&options).Err;
}

common::Result<models::RRs> PelnarClient::ListRR(const std::string& instance, const std::string& zoneID,
                                                 int64_t offset, int64_t limit) {
    dns::ListResourceRecordsOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.Offset = offset;
    options.Limit = limit;
    auto listed = DnsClient.ListResourceRecords(&options);
    if (listed.Err) return *listed.Err;
    dns::ListResourceRecords page = listed.Result ? std::move(*listed.Result) : dns::ListResourceRecords{};

    models::RRs rrs;
    if (page.ResourceRecords) {
        rrs.RecordList.reserve(page.ResourceRecords->size());
        for (auto& record : *page.ResourceRecords) rrs.RecordList.emplace_back(std::move(record));
    }
    // The page comes from the response; where it lacks offset or limit, or
    // gives a limit of 0, the request's values stand in, and a page size of
    // 0 (nothing to divide by) counts as the first page.
    const int64_t pageOffset = page.Offset.value_or(offset);
    const int64_t pageLimit = page.Limit && *page.Limit > 0 ? *page.Limit : limit;
    rrs.PerPage = pageLimit;
    rrs.Page = pageLimit > 0 ? pageOffset / pageLimit + 1 : 1;
    rrs.TotalCount =
        page.TotalCount.value_or(pageOffset + static_cast<int64_t>(rrs.RecordList.size()));
    return rrs;
}

}  // namespace plugin::api
