#include "plugin/models/resource_record.h"

#include <charconv>
#include <cmath>

#include "plugin/i18n/i18n.h"
#include "plugin/models/json_fields.h"

namespace plugin::models {

namespace jf = jsonfields;

common::Result<RR> RR::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return jf::NotAnObject(value, "a resource record");
    RR rr;
    if (auto err = jf::ReadString(value, "created_on", rr.CreatedOn)) return *err;
    if (auto err = jf::ReadString(value, "modified_on", rr.ModifiedOn)) return *err;
    if (auto err = jf::ReadString(value, "type", rr.Type)) return *err;
    if (auto err = jf::ReadInt64(value, "ttl", rr.TTL)) return *err;
    if (auto err = jf::ReadString(value, "name", rr.Name)) return *err;
    if (auto err = jf::ReadAny(value, "rdata", rr.Rdata)) return *err;
    if (auto err = jf::ReadString(value, "id", rr.ID)) return *err;
    if (auto err = jf::ReadString(value, "service", rr.Service)) return *err;
    if (auto err = jf::ReadString(value, "protocol", rr.Protocol)) return *err;
    return rr;
}

nlohmann::ordered_json RR::ToJson() const {
    nlohmann::ordered_json j;
    j["created_on"] = CreatedOn;
    j["modified_on"] = ModifiedOn;
    j["type"] = Type;
    j["ttl"] = TTL;
    j["name"] = Name;
    j["rdata"] = SortedCopy(Rdata);
    if (!ID.empty()) j["id"] = ID;
    if (!Service.empty()) j["service"] = Service;
    if (!Protocol.empty()) j["protocol"] = Protocol;
    if (LinkedPTR && !LinkedPTR->is_null()) j["linked_ptr_record"] = SortedCopy(*LinkedPTR);
    return j;
}

std::string MemberValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? T("true") : T("false");
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d)) return {};
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        if (res.ec != std::errc()) return {};
        return std::string(buf, res.ptr);
    }
    return {};
}

common::Status RR::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), ID});
    table->Add({T("Name"), Name});
    table->Add({T("Type"), Type});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Add({"TTL", std::to_string(TTL)});
    if (!Rdata.is_null()) {
        table->Add({T("Content")});
        if (Rdata.is_object()) {
            // Members in ascending key order, so the output is stable.
            for (auto it = Rdata.begin(); it != Rdata.end(); ++it)
                table->Add({"    " + it.key(), MemberValueText(it.value())});
        }
    }
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json RRs::ToJson() const {
    nlohmann::ordered_json j;
    j["page"] = Page;
    j["per_page"] = PerPage;
    j["totalCount"] = TotalCount;
    // An empty page is an empty list, never null: scripts read it as a list.
    j["resource_records"] = nlohmann::ordered_json::array();
    for (const auto& rr : RecordList) j["resource_records"].push_back(rr.ToJson());
    return j;
}

common::Status RRs::Show(hostsdk::terminal::UI& ui) const {
    auto summary = ui.NewTable({"", ""});
    summary->Add({T("Count"), std::to_string(RecordList.size())});
    summary->Add({T("TotalCount"), std::to_string(TotalCount)});
    summary->Add({T("Page"), std::to_string(Page)});
    summary->Add({T("Per_Page"), std::to_string(PerPage)});
    summary->Add({"", ""});
    summary->Print();

    std::vector<std::vector<std::string>> rows;
    rows.reserve(RecordList.size());
    for (const auto& rr : RecordList) {
        auto typed = TypedRdataFromJson(rr.Type, rr.Rdata);
        if (!typed.ok()) return typed.error();
        rows.push_back({rr.ID, rr.Name, rr.Type, std::to_string(rr.TTL), ContentText(*typed)});
    }
    auto table = ui.NewTable({T("ID"), T("Name"), T("Type"), "TTL", T("Content")});
    for (const auto& row : rows) table->Add(row);
    table->Print();
    return common::Ok();
}

common::Result<RRData> RRData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return jf::NotAnObject(value, "a resource record");
    RRData d;
    std::optional<int64_t> ttl;
    std::optional<std::string> name, type, service, protocol;
    if (auto err = jf::ReadOptionalInt64(value, "ttl", ttl)) return *err;
    if (auto err = jf::ReadOptionalString(value, "name", name)) return *err;
    if (auto err = jf::ReadOptionalString(value, "type", type)) return *err;
    if (auto err = jf::ReadOptionalString(value, "service", service)) return *err;
    if (auto err = jf::ReadOptionalString(value, "protocol", protocol)) return *err;
    if (ttl) { d.TTL = *ttl; d.HasTTL = true; }
    if (name) { d.Name = *name; d.HasName = true; }
    if (type) { d.Type = *type; d.HasType = true; }
    if (service) { d.Service = *service; d.HasService = true; }
    if (protocol) { d.Protocol = *protocol; d.HasProtocol = true; }
    if (const auto* rdata = jf::Find(value, "rdata"); rdata && !rdata->is_null()) d.RawRdata = jf::Dump(*rdata);
    return d;
}

}  // namespace plugin::models
