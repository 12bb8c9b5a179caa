#pragma once
// Argument placeholders, their explanations and the usage fragments that the
// commands' usage lines are built from.
#include <string>

namespace plugin::constant {

inline constexpr const char* ARGS_ZONE = "DNS_ZONE_ID";
inline constexpr const char* ARGS_ZONE_NAME = "DNS_ZONE_NAME";
inline constexpr const char* ARGS_DNS_RECORD = "RESOURCE_RECORD_ID";
inline constexpr const char* ARGS_PERMITTED_NETWORK = "PERMITTED_NETWORK_ID";
inline constexpr const char* ARGS_GLB = "GLB_ID";
inline constexpr const char* ARGS_GLB_MON = "GLB_MON_ID";
inline constexpr const char* ARGS_GLB_POOL = "GLB_POOL_ID";

// Explanations, translated on first use (the language is fixed before any
// command is built).
const std::string& ARGS_USAGE_ZONE();
const std::string& ARGS_USAGE_ZONE_NAME();
const std::string& ARGS_USAGE_DNS_RECORD();
const std::string& ARGS_USAGE_PERMITTED_NETWORK();
const std::string& ARGS_USAGE_GLB();
const std::string& ARGS_USAGE_GLB_MON();
const std::string& ARGS_USAGE_GLB_POOL();

inline constexpr const char* USAGE_INSTANCE = "[-i, --instance INSTANCE_NAME | INSTANCE_ID]";
inline constexpr const char* USAGE_OUTPUT = "[--output FORMAT]";
inline constexpr const char* USAGE_OPTIONS = "[-i, --instance INSTANCE_NAME | INSTANCE_ID] [--output FORMAT]";
inline constexpr const char* UsgForce = "[-f, --force]";
inline constexpr const char* USAGE_JSOAN_NEW = "(-j, --json @JSON_FILE | JSON_STRING)";
inline constexpr const char* USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW =
    "(-j, --json @JSON_FILE | JSON_STRING) [-i, --instance INSTANCE_NAME | INSTANCE_ID] [--output FORMAT]";

}  // namespace plugin::constant

namespace plugin::constant {

// The address of a section of the online command reference, for the
// "please refer to" sentences of the JSON input options.
std::string DocURL(const std::string& section);

// "For detailed JSON description, please refer to: <address>." with the
// address in the entity colour.
std::string DocReference(const std::string& section);

}  // namespace plugin::constant
