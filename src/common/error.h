#pragma once
// Errors are values: a text, and a kind for the few errors that callers
// recognise by identity (the entry point's "not logged in", "unable to parse
// JSON", usage errors).
#include <optional>
#include <string>
#include <utility>

namespace common {

struct Error {
    std::string message;
    std::string kind;  // empty for ordinary errors

    Error() = default;
    explicit Error(std::string msg, std::string k = {}) : message(std::move(msg)), kind(std::move(k)) {}
    bool Is(const std::string& k) const { return !kind.empty() && kind == k; }
};

// Nothing on success, the error otherwise.
using Status = std::optional<Error>;

inline Status Ok() { return std::nullopt; }
inline Status Fail(std::string message, std::string kind = {}) { return Error(std::move(message), std::move(kind)); }

// A value or an error.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Error& error() const { return error_; }

private:
    std::optional<T> value_;
    Error error_;
};

}  // namespace common
