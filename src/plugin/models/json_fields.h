#pragma once
// Reading records from JSON the way every model of the plug-in does it: a
// member is found by its exact key first, else by a key that differs only in
// case; unknown members are ignored; a member of the wrong JSON type is an
// error that names it. Absent and null members leave the field as it was.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace plugin::models::jsonfields {

using Json = nlohmann::json;

// The member for `key`, or nullptr. `object` must be a JSON object.
const Json* Find(const Json& object, const std::string& key);

common::Status ReadString(const Json& object, const std::string& key, std::string& out);
common::Status ReadOptionalString(const Json& object, const std::string& key, std::optional<std::string>& out);
common::Status ReadInt64(const Json& object, const std::string& key, int64_t& out);
common::Status ReadOptionalInt64(const Json& object, const std::string& key, std::optional<int64_t>& out);
common::Status ReadBool(const Json& object, const std::string& key, bool& out);
common::Status ReadOptionalBool(const Json& object, const std::string& key, std::optional<bool>& out);
// Any JSON value, carried unchanged (null when absent).
common::Status ReadAny(const Json& object, const std::string& key, Json& out);

// The error for a document that is not an object where one is expected.
common::Error NotAnObject(const Json& value, const std::string& what);

// The JSON type name used in error texts ("string", "number", ...).
std::string TypeName(const Json& value);

// Dumps without ever throwing on invalid UTF-8 (it is replaced).
std::string Dump(const Json& value, int indent = -1);
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace plugin::models::jsonfields
