#pragma once
// The small part of URL handling the request builder needs.
#include <map>
#include <string>
#include <vector>

#include "common/error.h"

namespace core {

// Query parameters by name, each with its values in the order added.
using QueryValues = std::map<std::string, std::vector<std::string>>;

struct Url {
    std::string scheme;    // "https"
    std::string host;      // host, with ":port" when given
    std::string path;      // escaped form, as it goes on the wire
    std::string query;     // raw text after '?', without it
    std::string fragment;  // raw text after '#' (never sent)

    // scheme://host/path?query (the fragment is left out).
    std::string String() const;
};

// Parses an absolute URL. The error text is the reason alone.
common::Result<Url> ParseUrl(const std::string& text);

// Percent-encodes a value as exactly one path segment: unreserved bytes and
// "$&+:=@" stay, everything else (slash, '?', '#', blank, ...) becomes %XX.
// The segments "." and ".." are encoded too, so no value can walk the path.
std::string EscapePathSegment(const std::string& value);

// Form encoding of one query name or value (blank as '+').
std::string QueryEscape(const std::string& value);

// Decodes a form-encoded query text; malformed escapes are an error.
common::Result<QueryValues> ParseQuery(const std::string& query);

// The query parameters of an absolute URL or a relative reference such as
// "/v2/resource_instances?start=abc&limit=10" (a next-page link).
common::Result<QueryValues> QueryOfReference(const std::string& reference);

// Form-encodes parameters ordered by name, values in their order.
std::string EncodeQuery(const QueryValues& values);

}  // namespace core
