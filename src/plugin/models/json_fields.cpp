/*
 * Implements the lenient member readers: each looks a key up with Find, leaves its output
 * untouched when the member is missing or null, accepts only the matching JSON type, and otherwise
 * returns an error naming the key, the type found and the type wanted. TypeName supplies the word
 * for the type found and Dump supplies the text of a number that is not whole, so the messages
 * read like "json: cannot read string into field "ttl" of type int64".
 */
#include "plugin/models/json_fields.h"

#include <cmath>
#include <limits>
#include <strings.h>

namespace plugin::models::jsonfields {

namespace {

common::Error WrongType(const std::string& key, const Json& value, const std::string& expected) {
    return common::Error("json: cannot read " + TypeName(value) + " into field \"" + key + "\" of type " + expected);
}

}  // namespace

std::string TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number";
        // Covers the remaining nlohmann value kinds, such as discarded and binary.
        default: return "value";
    }
}

// A non-object gives nullptr rather than throwing. An exact key wins even when a key in another
// case is also present; otherwise the first case-insensitive match in iteration order is taken,
// and nlohmann::json keeps its keys sorted.
const Json* Find(const Json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    auto exact = object.find(key);
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Comparing lengths first cheaply rejects keys that cannot match before strcasecmp runs.
        if (it.key().size() == key.size() && ::strcasecmp(it.key().c_str(), key.c_str()) == 0) return &it.value();
    }
    return nullptr;
}

common::Status ReadString(const Json& object, const std::string& key, std::string& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    if (!v->is_string()) return WrongType(key, *v, "string");
    out = v->get<std::string>();
    return common::Ok();
}

common::Status ReadOptionalString(const Json& object, const std::string& key, std::optional<std::string>& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    if (!v->is_string()) return WrongType(key, *v, "string");
    out = v->get<std::string>();
    return common::Ok();
}

common::Status ReadInt64(const Json& object, const std::string& key, int64_t& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    // Number kinds are tried in turn: signed, then unsigned with an overflow check, then floating
    // point holding a whole value.
    if (v->is_number_integer()) {
        out = v->get<int64_t>();
        return common::Ok();
    }
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        // An unsigned value above int64's maximum fails rather than wrapping round to a negative
        // number.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return common::Error("json: number " + std::to_string(u) + " overflows field \"" + key + "\" of type int64");
        out = static_cast<int64_t>(u);
        return common::Ok();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // A float is taken only when it is whole, finite and within the 9.2e18 bound, which lies
        // inside int64's range of about 9.22e18; 60.0 gives 60, while 1.5 fails with the number's
        // text in the message.
        if (std::trunc(d) != d || !std::isfinite(d) || std::fabs(d) > 9.2e18)
            return common::Error("json: cannot read number " + Dump(*v) + " into field \"" + key + "\" of type int64");
        out = static_cast<int64_t>(d);
        return common::Ok();
    }
    return WrongType(key, *v, "int64");
}

common::Status ReadOptionalInt64(const Json& object, const std::string& key, std::optional<int64_t>& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    int64_t value = 0;
    // ReadInt64 finds the member again; since it is known to be present and non-null, every
    // successful path there overwrites value before it is stored.
    if (auto err = ReadInt64(object, key, value)) return err;
    out = value;
    return common::Ok();
}

common::Status ReadBool(const Json& object, const std::string& key, bool& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    if (!v->is_boolean()) return WrongType(key, *v, "bool");
    out = v->get<bool>();
    return common::Ok();
}

common::Status ReadOptionalBool(const Json& object, const std::string& key, std::optional<bool>& out) {
    const Json* v = Find(object, key);
    if (!v || v->is_null()) return common::Ok();
    if (!v->is_boolean()) return WrongType(key, *v, "bool");
    out = v->get<bool>();
    return common::Ok();
}

common::Status ReadAny(const Json& object, const std::string& key, Json& out) {
    const Json* v = Find(object, key);
    // Unlike the other readers, a null member is copied as null; only a missing key leaves out
    // unchanged.
    if (!v) return common::Ok();
    out = *v;
    return common::Ok();
}

common::Error NotAnObject(const Json& value, const std::string& what) {
    return common::Error("json: cannot read " + TypeName(value) + " into " + what);
}

std::string Dump(const Json& value, int indent) {
    // error_handler_t::replace substitutes invalid UTF-8 instead of throwing, and ensure_ascii is
    // false, so valid non-ASCII text stays unescaped.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Dump(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace plugin::models::jsonfields
