#pragma once
// Checks of an options record before a request is built.
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"

namespace core {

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
