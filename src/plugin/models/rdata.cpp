/*
 * Converts record data between JSON and a variant with one struct per record type.
 * TypedRdataFromJson checks the type name against seven exact names and requires an object. It
 * then reads that type's members through the jsonfields helpers and returns the first error it
 * meets. ContentText and TypedRdataToJson dispatch on the variant with std::visit: one flattens
 * the data to the Content column's space-separated text, and the other rebuilds the rdata object.
 */
#include "plugin/models/rdata.h"

#include "plugin/models/json_fields.h"

namespace plugin::models {

namespace jf = jsonfields;

common::Result<TypedRdata> TypedRdataFromJson(const std::string& type, const nlohmann::json& value) {
    // Names are compared case-sensitively, so "a" is refused like any unknown type.
    if (type != "A" && type != "AAAA" && type != "CNAME" && type != "MX" && type != "PTR" && type != "SRV" &&
        type != "TXT")
        return common::Error("json: no record data form for type \"" + type + "\"");
    // Checked after the type, so an unknown type is reported first even when the value is not an
    // object.
    if (!value.is_object()) return jf::NotAnObject(value, "record data of type " + type);
    if (type == "A" || type == "AAAA") {
        std::string ip;
        if (auto err = jf::ReadString(value, "ip", ip)) return *err;
        // A and AAAA share the "ip" key and differ only in which alternative they build.
        if (type == "A") return TypedRdata(ARdata{ip});
        return TypedRdata(AAAARdata{ip});
    }
    if (type == "CNAME") {
        CnameRdata r;
        if (auto err = jf::ReadString(value, "cname", r.Cname)) return *err;
        return TypedRdata(r);
    }
    if (type == "PTR") {
        PTRRdata r;
        if (auto err = jf::ReadString(value, "ptrdname", r.PTRDname)) return *err;
        return TypedRdata(r);
    }
    if (type == "TXT") {
        TXTRdata r;
        if (auto err = jf::ReadString(value, "text", r.TextData)) return *err;
        return TypedRdata(r);
    }
    if (type == "MX") {
        MXRdata r;
        // Preference is read before exchange, so an object with both members wrong reports the
        // preference.
        if (auto err = jf::ReadInt64(value, "preference", r.Preference)) return *err;
        if (auto err = jf::ReadString(value, "exchange", r.Exchange)) return *err;
        return TypedRdata(r);
    }
    // Only SRV reaches here, since every other accepted type has returned above.
    SRVRdata r;
    // Members are read priority, weight, port, target, so the first bad one in that order is the
    // error returned.
    if (auto err = jf::ReadInt64(value, "priority", r.Priority)) return *err;
    if (auto err = jf::ReadInt64(value, "weight", r.Weight)) return *err;
    if (auto err = jf::ReadInt64(value, "port", r.Port)) return *err;
    if (auto err = jf::ReadString(value, "target", r.Target)) return *err;
    return TypedRdata(r);
}

namespace {
struct ContentVisitor {
    // The empty alternative gives empty text, so a record with no typed data shows a blank Content
    // cell.
    std::string operator()(const std::monostate&) const { return {}; }
    std::string operator()(const ARdata& r) const { return r.IP; }
    std::string operator()(const AAAARdata& r) const { return r.IP; }
    std::string operator()(const CnameRdata& r) const { return r.Cname; }
    std::string operator()(const PTRRdata& r) const { return r.PTRDname; }
    std::string operator()(const TXTRdata& r) const { return r.TextData; }
    // Preference first, then a space: 10 and "mail.example.com" give "10 mail.example.com".
    std::string operator()(const MXRdata& r) const { return std::to_string(r.Preference) + " " + r.Exchange; }
    std::string operator()(const SRVRdata& r) const {
        // Priority 10, weight 5, port 5060 and target "T" give "10 5 5060 T".
        return std::to_string(r.Priority) + " " + std::to_string(r.Weight) + " " + std::to_string(r.Port) + " " +
               r.Target;
    }
};

struct JsonVisitor {
    // The empty alternative becomes JSON null rather than an empty object.
    nlohmann::json operator()(const std::monostate&) const { return nullptr; }
    nlohmann::json operator()(const ARdata& r) const { return {{"ip", r.IP}}; }
    nlohmann::json operator()(const AAAARdata& r) const { return {{"ip", r.IP}}; }
    nlohmann::json operator()(const CnameRdata& r) const { return {{"cname", r.Cname}}; }
    nlohmann::json operator()(const PTRRdata& r) const { return {{"ptrdname", r.PTRDname}}; }
    nlohmann::json operator()(const TXTRdata& r) const { return {{"text", r.TextData}}; }
    nlohmann::json operator()(const MXRdata& r) const {
        // nlohmann::json keeps object keys sorted, so the written order here does not change the
        // output order.
        return {{"exchange", r.Exchange}, {"preference", r.Preference}};
    }
    nlohmann::json operator()(const SRVRdata& r) const {
        return {{"port", r.Port}, {"priority", r.Priority}, {"target", r.Target}, {"weight", r.Weight}};
    }
};
}  // namespace

std::string ContentText(const TypedRdata& rdata) { return std::visit(ContentVisitor{}, rdata); }

nlohmann::json TypedRdataToJson(const TypedRdata& rdata) { return std::visit(JsonVisitor{}, rdata); }

}  // namespace plugin::models
