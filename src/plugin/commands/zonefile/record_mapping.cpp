#include "plugin/commands/zonefile/record_mapping.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;

namespace {

std::string Text(const nlohmann::json& rdata, const char* key) {
    auto it = rdata.find(key);
    return it != rdata.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t Number(const nlohmann::json& rdata, const char* key) {
    auto it = rdata.find(key);
    return it != rdata.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

nlohmann::json Rdata(const zf::Record& r) {
    if (r.type == "A" || r.type == "AAAA") return {{"ip", r.address}};
    if (r.type == "CNAME") return {{"cname", r.target}};
    if (r.type == "PTR") return {{"ptrdname", r.target}};
    if (r.type == "TXT") return {{"text", r.text}};
    if (r.type == "MX") return {{"exchange", r.target}, {"preference", r.preference}};
    if (r.type == "SRV") {
        return {{"port", r.port}, {"priority", r.priority}, {"target", r.target}, {"weight", r.weight}};
    }
    return nlohmann::json::object();
}

}  // namespace

zf::Record FromService(const models::RR& rr) {
    zf::Record r;
    r.name = rr.Name.value_or("");
    r.type = rr.Type.value_or("");
    r.ttl = rr.TTL.value_or(zf::kDefaultTtl);
    r.service = rr.Service.value_or("");
    r.protocol = rr.Protocol.value_or("");
    const nlohmann::json rdata = rr.Rdata.value_or(nlohmann::json::object());
    if (r.type == "A" || r.type == "AAAA") {
        r.address = Text(rdata, "ip");
    } else if (r.type == "CNAME") {
        r.target = Text(rdata, "cname");
    } else if (r.type == "PTR") {
        r.target = Text(rdata, "ptrdname");
    } else if (r.type == "TXT") {
        r.text = Text(rdata, "text");
    } else if (r.type == "MX") {
        r.target = Text(rdata, "exchange");
        r.preference = Number(rdata, "preference");
    } else if (r.type == "SRV") {
        r.target = Text(rdata, "target");
        r.port = Number(rdata, "port");
        r.weight = Number(rdata, "weight");
        r.priority = Number(rdata, "priority");
    }
    return r;
}

models::RRData ToRequest(const zf::Record& record) {
    models::RRData data;
    data.Name = record.name;
    data.Type = record.type;
    data.TTL = record.ttl;
    data.Rdata = {models::FindRecordType(record.type), Rdata(record)};
    if (record.type == "SRV") {
        data.Service = record.service;
        data.Protocol = record.protocol;
    }
    return data;
}

models::RRData ToTtlOnlyRequest(const zf::Record& record) {
    models::RRData data;
    data.Type = record.type;
    data.TTL = record.ttl;
    return data;
}

nlohmann::ordered_json ToJson(const zf::Record& record) {
    std::string name = record.name;
    if (record.type == "SRV") name = record.service + "._" + record.protocol + "." + name;
    nlohmann::ordered_json out;
    out["name"] = name;
    out["type"] = record.type;
    out["ttl"] = record.ttl;
    out["rdata"] = Rdata(record);
    return out;
}

}  // namespace plugin::commands::zonefile
