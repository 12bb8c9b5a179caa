#include "plugin/commands/permittednetwork/vpc/vpc_records.h"

namespace plugin::commands::permittednetwork::vpc {

namespace {

using nlohmann::json;

common::Error WrongKind(const std::string& what, const char* kind) {
    return common::Error("the VPC API answer's " + what + " is not " + kind);
}

common::Status CheckObject(const json& value, const std::string& what) {
    if (!value.is_object()) return WrongKind(what, "an object");
    return common::Ok();
}

// An absent or null member reads as the empty text.
common::Status ReadText(const json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return common::Ok();
    if (!it->is_string()) return WrongKind(std::string("member '") + key + "'", "a text");
    out = it->get<std::string>();
    return common::Ok();
}

// The list under `key`, each item read by `read`; absent or null is empty.
template <class T, class Read>
common::Status ReadList(const json& object, const char* key, std::vector<T>& out, Read read) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return common::Ok();
    if (!it->is_array()) return WrongKind(std::string("member '") + key + "'", "a list");
    for (const auto& item : *it) {
        auto value = read(item);
        if (!value) return value.error();
        out.push_back(std::move(*value));
    }
    return common::Ok();
}

common::Result<REGION> ReadREGION(const json& answer) {
    if (auto status = CheckObject(answer, "region")) return *status;
    REGION region;
    if (auto status = ReadText(answer, "name", region.Name)) return *status;
    if (auto status = ReadText(answer, "endpoint", region.Endpoint)) return *status;
    return region;
}

}  // namespace

common::Result<REGIONs> ReadREGIONs(const json& answer) {
    if (auto status = CheckObject(answer, "region list")) return *status;
    REGIONs regions;
    if (auto status = ReadList(answer, "regions", regions.Regions, ReadREGION)) return *status;
    return regions;
}

common::Result<VPC> ReadVPC(const json& answer) {
    if (auto status = CheckObject(answer, "VPC")) return *status;
    VPC vpc;
    if (auto status = ReadText(answer, "name", vpc.Name)) return *status;
    if (auto status = ReadText(answer, "crn", vpc.Crn)) return *status;
    return vpc;
}

common::Result<VPCs> ReadVPCs(const json& answer) {
    if (auto status = CheckObject(answer, "VPC list")) return *status;
    VPCs vpcs;
    if (auto status = ReadList(answer, "vpcs", vpcs.Vpcs, ReadVPC)) return *status;
    return vpcs;
}

}  // namespace plugin::commands::permittednetwork::vpc
