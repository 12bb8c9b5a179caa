/*
 * Holds a resource-controller instance record, made of text fields, two flags and a free-form
 * last-operation object, and a list of such records; both print as tables or as JSON through the
 * Printable interface.
 */
#pragma once
// A DNS Services instance as the resource controller knows it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/json_record.h"
#include "plugin/models/printable.h"

namespace plugin::models {

struct Instance : Printable {
    std::string ID;
    std::string Guid;
    std::string Url;
    std::string CreatedAt;
    std::string UpdatedAt;
    std::string DeletedAt;
    std::string Name;
    std::string RegionID;
    std::string AccountID;
    std::string ResourcePlanID;
    std::string ResourceGroupID;
    std::string ResourceGroupCrn;
    std::string TargetCrn;
    std::string Crn;
    std::string State;
    std::string Type;
    std::string ResourceID;
    std::string DashboardUrl;
    core::json::AnyObject LastOperation;  // null when absent
    std::string ResourceAliasesUrl;
    std::string ResourceBindingsUrl;
    std::string ResourceKeysUrl;
    bool Migrated = false;
    bool AllowCleanUp = false;
    std::string ServiceName;
    std::string PlanName;

    // The instance cache's form, which is also the JSON output.
    static const core::json::Description<Instance>& JsonDescription();
    // Gives the read error instead of an Instance when a member has the wrong JSON type, such as a
    // number for name or a string for last_operation.
    static common::Result<Instance> FromJson(const nlohmann::json& value);
    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

// The list writes as a JSON array of each item's ToJson and shows as one table row per instance.
struct Instances : Printable {
    std::vector<Instance> Items;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
