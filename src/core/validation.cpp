/*
 * Validation collects one line per failing field while an options record is checked; Result then
 * folds those lines into a single kErrorFailedValidation error, or returns success when no check
 * failed.
 */
#include "core/validation.h"

#include "core/messages.h"

namespace core {

void Validation::RequiredNotEmpty(const char* field, const std::string& value) {
    if (value.empty()) Add(std::string("field '") + field + "' of " + recordType_ + " is required and must not be empty");
}

common::Status Validation::Result(const std::string& name) const {
    if (lines_.empty()) return common::Ok();
    std::string joined;
    for (const auto& l : lines_) {
        if (!joined.empty()) joined += "\n";
        joined += l;
    }
    return common::Fail(Format1(Format1(kErrorFailedValidation, name), joined));
}

}  // namespace core
