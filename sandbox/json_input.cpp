/*
 * Turns request bodies into checked values. ParseJsonObject accepts only a non-empty body that
 * parses to a JSON object, and the Opt readers then take out single members, each with a type
 * check. Each reader first clears its output, treats a missing member and JSON null alike as
 * absent, and succeeds in that case. On a wrong type it fills `error` through WrongType and
 * returns false. PublicView strips members whose names begin with '_' before stored records are
 * shown.
 */
#include "sandbox/json_input.h"

namespace sandbox {

using nlohmann::json;

// Fails in three ways with distinct messages: an empty body, text that does not parse (parse runs
// without exceptions and yields a discarded value), and valid JSON that is not an object, such as
// [] or 3.
bool ParseJsonObject(const std::string& body, json& out, std::string& error) {
    if (body.empty()) {
        error = "The request body is empty; a JSON object is expected.";
        return false;
    }
    out = json::parse(body, nullptr, false);
    if (out.is_discarded()) {
        error = "The request body is not valid JSON.";
        return false;
    }
    if (!out.is_object()) {
        error = "The request body must be a JSON object.";
        return false;
    }
    return true;
}

namespace {

// A key present with JSON null counts as absent, the same as a missing key.
bool Absent(const json& obj, const std::string& key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null();
}

bool WrongType(const std::string& key, const char* expected, std::string& error) {
    error = "The member '" + key + "' must be " + expected + ".";
    return false;
}

}  // namespace

bool OptString(const json& obj, const std::string& key, std::optional<std::string>& out, std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    const json& v = obj.at(key);
    if (!v.is_string()) return WrongType(key, "a string", error);
    out = v.get<std::string>();
    return true;
}

bool OptInt(const json& obj, const std::string& key, std::optional<std::int64_t>& out, std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    const json& v = obj.at(key);
    // Integers pass as they are. A float passes only when it has no fraction, so 3.0 gives 3 while
    // 3.5 is refused.
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d == static_cast<double>(static_cast<std::int64_t>(d))) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return WrongType(key, "an integer", error);
}

bool OptBool(const json& obj, const std::string& key, std::optional<bool>& out, std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    const json& v = obj.at(key);
    if (!v.is_boolean()) return WrongType(key, "a boolean", error);
    out = v.get<bool>();
    return true;
}

// The whole member is refused when any item is not a string; `out` stays empty then, because the
// items are moved in only at the end.
bool OptStringList(const json& obj, const std::string& key, std::optional<std::vector<std::string>>& out,
                   std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    const json& v = obj.at(key);
    if (!v.is_array()) return WrongType(key, "an array of strings", error);
    std::vector<std::string> items;
    for (const auto& item : v) {
        if (!item.is_string()) return WrongType(key, "an array of strings", error);
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

bool OptObject(const json& obj, const std::string& key, std::optional<json>& out, std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    if (!obj.at(key).is_object()) return WrongType(key, "an object", error);
    out = obj.at(key);
    return true;
}

bool OptArray(const json& obj, const std::string& key, std::optional<json>& out, std::string& error) {
    out.reset();
    if (Absent(obj, key)) return true;
    if (!obj.at(key).is_array()) return WrongType(key, "an array", error);
    out = obj.at(key);
    return true;
}

// Non-objects come back unchanged. For objects, a member named "_zone" is dropped, while "zone"
// and a member with an empty name are kept.
json PublicView(const json& record) {
    if (!record.is_object()) return record;
    json out = json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '_') continue;
        out[it.key()] = it.value();
    }
    return out;
}

}  // namespace sandbox
