#pragma once
// The VPC API's answers as the plug-in reads them; other members are ignored.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/json_record.h"

namespace plugin::commands::permittednetwork::vpc {

struct REGION {
    std::string Name;      // region id, e.g. "us-south"
    std::string Endpoint;  // that region's VPC API base URL, as the API gives it
    static const core::json::Description<REGION>& JsonDescription();
};

struct REGIONs {
    std::vector<REGION> Regions;  // JSON "regions"
    static const core::json::Description<REGIONs>& JsonDescription();
};

struct VPC {
    std::string Name;
    std::string Crn;
    static const core::json::Description<VPC>& JsonDescription();
};

struct VPCs {
    std::vector<VPC> Vpcs;  // JSON "vpcs"
    static const core::json::Description<VPCs>& JsonDescription();
};

// An answer read as one of the records above; a member of the wrong kind
// is an error naming it.
template <class R>
common::Result<R> ReadAnswer(const nlohmann::json& answer) {
    R record;
    if (auto status = core::json::Read(answer, record, core::json::Dialect::kApi)) return *status;
    return record;
}

}  // namespace plugin::commands::permittednetwork::vpc
