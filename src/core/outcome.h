#pragma once
// What an API operation hands back: the decoded record (when there is one),
// the response (absent when nothing came back from the server) and the error.
#include <optional>

#include "common/error.h"
#include "core/detailed_response.h"

namespace core {

// The record type of operations that return no record (the deletes).
struct Nothing {};

template <class T>
struct Outcome {
    std::optional<T> Result;
    std::optional<DetailedResponse> Response;
    common::Status Err;

    bool ok() const { return !Err.has_value(); }
    const std::string& message() const {
        static const std::string none;
        return Err ? Err->message : none;
    }
};

}  // namespace core
