/*
 * Reads typed properties out of a decoded JSON object. Each UnmarshalPrimitive overload first
 * clears its output and looks the property up through Find. A missing name, a JSON null or an
 * input that is not an object all count as absent and return success. Only a present value of the
 * wrong kind fails, with a message that names the property. RequireObject and NestedError give
 * record readers their error texts, and Validation gathers the failing fields of an options record
 * into one error.
 */
#include "core/unmarshal.h"

#include <limits>

namespace core {
namespace {

const nlohmann::json* Find(const nlohmann::json& object, const std::string& name) {
    // A non-object input is treated as having no properties rather than as an error.
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    // JSON null is treated the same as a missing property.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

common::Status WrongType(const std::string& name, const char* expected, const nlohmann::json& got) {
    // The property name goes into kErrorUnmarshalProperty first, then the reason, e.g. "expected a
    // string, found number".
    return common::Fail(Format1(Format1(kErrorUnmarshalProperty, name),
                                std::string("expected ") + expected + ", found " + got.type_name()));
}

}  // namespace

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<std::string>& out) {
    // Resetting first means a failure or an absent property never leaves an earlier value behind.
    out.reset();
    const auto* v = Find(object, name);
    if (!v) return common::Ok();
    if (!v->is_string()) return WrongType(name, "a string", *v);
    out = v->get<std::string>();
    return common::Ok();
}

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<int64_t>& out) {
    out.reset();
    const auto* v = Find(object, name);
    if (!v) return common::Ok();
    // The nlohmann parser stores non-negative integers as unsigned, so 9223372036854775808 arrives
    // here and fails the range check, while 9223372036854775807 passes.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return common::Fail(Format1(Format1(kErrorUnmarshalProperty, name),
                                        "number " + v->dump() + " overflows a 64-bit integer"));
        }
        out = static_cast<int64_t>(u);
        return common::Ok();
    }
    // Negative integers arrive here and always fit.
    if (v->is_number_integer()) {
        out = v->get<int64_t>();
        return common::Ok();
    }
    // A float such as 3.0 is rejected rather than truncated.
    if (v->is_number_float()) {
        return common::Fail(Format1(Format1(kErrorUnmarshalProperty, name),
                                    "number " + v->dump() + " is not an integer"));
    }
    return WrongType(name, "an integer", *v);
}

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name, std::optional<bool>& out) {
    out.reset();
    const auto* v = Find(object, name);
    if (!v) return common::Ok();
    if (!v->is_boolean()) return WrongType(name, "a boolean", *v);
    out = v->get<bool>();
    return common::Ok();
}

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<std::vector<std::string>>& out) {
    out.reset();
    const auto* v = Find(object, name);
    if (!v) return common::Ok();
    if (!v->is_array()) return WrongType(name, "a list of strings", *v);
    std::vector<std::string> list;
    // The first non-string element fails the whole list, and out stays empty; the message gives
    // that element's type.
    for (const auto& e : *v) {
        if (!e.is_string()) return WrongType(name, "a list of strings", e);
        list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return common::Ok();
}

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<nlohmann::json>& out) {
    out.reset();
    const auto* v = Find(object, name);
    // Any value is copied as it is, including arrays and objects; only null or a missing name
    // leave it absent.
    if (v) out = *v;
    return common::Ok();
}

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<DateTime>& out) {
    out.reset();
    const auto* v = Find(object, name);
    if (!v) return common::Ok();
    if (!v->is_string()) return WrongType(name, "a date-time string", *v);
    auto parsed = DateTime::Parse(v->get<std::string>());
    // DateTime::Parse's reason is wrapped with the property name.
    if (!parsed) return common::Fail(Format1(Format1(kErrorUnmarshalProperty, name), parsed.error().message));
    out = *parsed;
    return common::Ok();
}

common::Status RequireObject(const nlohmann::json& value) {
    if (value.is_object()) return common::Ok();
    // E.g. "cannot read a JSON array as an object".
    return common::Fail(std::string("cannot read a JSON ") + value.type_name() + " as an object");
}

common::Error NestedError(const std::string& property, const std::string& typeName, const std::string& cause) {
    std::string middle = property.empty() ? "" : " property '" + property + "' as";
    return common::Error("error unmarshalling" + middle + " " + typeName + ": " + cause);
}

void Validation::RequiredNotEmpty(const char* field, const std::string& value) {
    // Only emptiness is checked, since the field is a plain string that is always present.
    if (value.empty()) Add(std::string("field '") + field + "' of " + recordType_ + " is required and must not be empty");
}

common::Status Validation::Result(const std::string& name) const {
    // No failing field means success; otherwise the lines are joined by newlines in the order the
    // checks were run.
    if (lines_.empty()) return common::Ok();
    std::string joined;
    for (const auto& l : lines_) {
        if (!joined.empty()) joined += "\n";
        joined += l;
    }
    return common::Fail(Format1(Format1(kErrorFailedValidation, name), joined));
}

}  // namespace core
