#pragma once
// Reading a decoded JSON object into a typed record, property by property.
// A missing property or JSON null leaves the field absent; properties the
// record does not name are ignored; a value of the wrong JSON type is an
// error naming the property.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/date_time.h"
#include "core/messages.h"

namespace core {

common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<std::string>& out);
common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<int64_t>& out);
common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name, std::optional<bool>& out);
common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<std::vector<std::string>>& out);
// Any JSON value, held as is.
common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<nlohmann::json>& out);
common::Status UnmarshalPrimitive(const nlohmann::json& object, const std::string& name,
                                  std::optional<DateTime>& out);

// A record reader fills a record from one JSON value (normally an object).
template <class T>
using RecordReader = common::Status (*)(const nlohmann::json& value, T& out);

// The reader's complaint when a record's JSON is not an object.
common::Status RequireObject(const nlohmann::json& value);

// "error unmarshalling property 'p' as Type: cause", or without a property
// name "error unmarshalling Type: cause".
common::Error NestedError(const std::string& property, const std::string& typeName, const std::string& cause);

// A nested record.
template <class T>
common::Status UnmarshalModel(const nlohmann::json& object, const std::string& name, std::optional<T>& out,
                              RecordReader<T> reader, const std::string& typeName) {
    out.reset();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return common::Ok();
    T record{};
    if (auto st = reader(*it, record)) return NestedError(name, typeName, st->message);
    out = std::move(record);
    return common::Ok();
}

// A list of records, read element by element; the first failure ends it.
template <class T>
common::Status UnmarshalModel(const nlohmann::json& object, const std::string& name,
                              std::optional<std::vector<T>>& out, RecordReader<T> reader,
                              const std::string& typeName) {
    out.reset();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return common::Ok();
    if (!it->is_array()) {
        return NestedError(name, typeName, "cannot read a JSON " + std::string(it->type_name()) + " as a list");
    }
    std::vector<T> list;
    list.reserve(it->size());
    for (const auto& element : *it) {
        T record{};
        if (auto st = reader(element, record)) return NestedError(name, typeName, st->message);
        list.push_back(std::move(record));
    }
    out = std::move(list);
    return common::Ok();
}

// The whole response object.
template <class T>
common::Result<T> UnmarshalRecord(const nlohmann::json& value, RecordReader<T> reader, const std::string& typeName) {
    T record{};
    if (auto st = reader(value, record)) return NestedError("", typeName, st->message);
    return record;
}

// Checks of an options record before a request is built.
template <class T>
common::Status CheckOptionsPresent(const T* options, const std::string& name) {
    if (options == nullptr) return common::Fail(name + kErrorNilSuffix);
    return common::Ok();
}

class Validation {
public:
    explicit Validation(std::string recordType) : recordType_(std::move(recordType)) {}
    // "required,ne=": present and not the empty text (path identifiers).
    void RequiredNotEmpty(const char* field, const std::string& value);
    // "required": present, any value.
    template <class V>
    void Required(const char* field, const std::optional<V>& value) {
        if (!value) Add(std::string("field '") + field + "' of " + recordType_ + " is required");
    }
    // "%s failed validation:\n<one line per failing field>", or nothing.
    common::Status Result(const std::string& name) const;

private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    std::string recordType_;
    std::vector<std::string> lines_;
};

}  // namespace core
