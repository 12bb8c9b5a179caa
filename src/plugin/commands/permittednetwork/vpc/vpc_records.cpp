/*
 * Gives each VPC API record type the JSON description that the generic reader uses to fill its
 * fields from an answer. Each description is a function-local static, built once on the first call
 * and then returned by reference.
 */
#include "plugin/commands/permittednetwork/vpc/vpc_records.h"

namespace plugin::commands::permittednetwork::vpc {

using core::json::Description;
using core::json::Field;

const Description<REGION>& REGION::JsonDescription() {
    static const Description<REGION> d{"REGION", "a region",
                                       {Field<&REGION::Name>("name"), Field<&REGION::Endpoint>("endpoint")}};
    return d;
}

const Description<REGIONs>& REGIONs::JsonDescription() {
    static const Description<REGIONs> d{"REGIONs", "a region list", {Field<&REGIONs::Regions>("regions")}};
    return d;
}

const Description<VPC>& VPC::JsonDescription() {
    static const Description<VPC> d{"VPC", "a VPC", {Field<&VPC::Name>("name"), Field<&VPC::Crn>("crn")}};
    return d;
}

const Description<VPCs>& VPCs::JsonDescription() {
    static const Description<VPCs> d{"VPCs", "a VPC list", {Field<&VPCs::Vpcs>("vpcs")}};
    return d;
}

}  // namespace plugin::commands::permittednetwork::vpc
