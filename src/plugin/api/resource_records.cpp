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

bool IsKnownType(const std::string& t) {
    return t == "A" || t == "AAAA" || t == "CNAME" || t == "MX" || t == "PTR" || t == "SRV" || t == "TXT";
}

// The API's rdata object of a typed record; nothing when the typed record is
// not the one of `type`.
std::optional<dns::ResourceRecordInputRdataIntf> ApiRdata(const std::string& type, const TypedRdata& typed) {
    if (type == "A") {
        if (const auto* r = std::get_if<models::ARdata>(&typed)) return dns::NewResourceRecordInputRdataRdataARecord(r->IP);
    } else if (type == "AAAA") {
        if (const auto* r = std::get_if<models::AAAARdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataAaaaRecord(r->IP);
    } else if (type == "CNAME") {
        if (const auto* r = std::get_if<models::CnameRdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataCnameRecord(r->Cname);
    } else if (type == "MX") {
        if (const auto* r = std::get_if<models::MXRdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataMxRecord(r->Exchange, r->Preference);
    } else if (type == "PTR") {
        if (const auto* r = std::get_if<models::PTRRdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataPtrRecord(r->PTRDname);
    } else if (type == "SRV") {
        if (const auto* r = std::get_if<models::SRVRdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataSrvRecord(r->Port, r->Priority, r->Target, r->Weight);
    } else if (type == "TXT") {
        if (const auto* r = std::get_if<models::TXTRdata>(&typed))
            return dns::NewResourceRecordInputRdataRdataTxtRecord(r->TextData);
    }
    return std::nullopt;
}

// The rdata member to send for a record of `type`: none for a type outside
// the seven; for one of them, its typed record must be there (the record
// commands always provide it), else nothing is sent at all.
common::Status FillRdata(const std::string& type, const TypedRdata& typed,
                         std::optional<dns::ResourceRecordInputRdataIntf>& out) {
    if (!IsKnownType(type)) return common::Ok();
    out = ApiRdata(type, typed);
    if (!out) return common::Fail("The record data of a record of type " + type + " is missing.");
    return common::Ok();
}

// Through the record's JSON form; rdata stays a generic JSON object.
common::Result<models::RR> RecordOf(const dns::Outcome<dns::ResourceRecord>& outcome) {
    if (outcome.Err) return *outcome.Err;
    return models::RR::FromJson(dns::ToJson(outcome.Result.value_or(dns::ResourceRecord{})));
}

bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

TypedRdata PelnarClient::BuildRdata(const std::string& recordType, const models::Rdata& r) {
    if (recordType == "A") return models::ARdata{r.IPv4};
    if (recordType == "AAAA") return models::AAAARdata{r.IPv6};
    if (recordType == "CNAME") return models::CnameRdata{r.Cname};
    if (recordType == "MX") return models::MXRdata{r.Preference, r.Exchange};
    if (recordType == "PTR") return models::PTRRdata{r.PTRDname};
    if (recordType == "SRV") return models::SRVRdata{r.Priority, r.Weight, r.Port, r.Target};
    if (recordType == "TXT") return models::TXTRdata{r.Text};
    return std::monostate{};
}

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
        if (!std::holds_alternative<std::monostate>(data.Rdata) || !data.Name.empty()) {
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
    const dns::ListResourceRecords page = listed.Result.value_or(dns::ListResourceRecords{});

    models::RRs rrs;
    if (page.ResourceRecords) {
        for (const auto& record : *page.ResourceRecords) {
            auto rr = models::RR::FromJson(dns::ToJson(record));
            if (!rr) return rr.error();
            rrs.RecordList.push_back(std::move(*rr));
        }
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
