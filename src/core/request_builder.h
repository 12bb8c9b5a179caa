#pragma once
// Assembles one HTTP request: method, URL with escaped path parameters,
// headers, query parameters and a JSON body.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/url.h"
#include "transport/http.h"

namespace core {

inline constexpr const char* kGet = "GET";
inline constexpr const char* kPost = "POST";
inline constexpr const char* kPut = "PUT";
inline constexpr const char* kPatch = "PATCH";
inline constexpr const char* kDelete = "DELETE";

class RequestBuilder {
public:
    explicit RequestBuilder(std::string method) : Method(std::move(method)) {}

    // Joins the service URL and the path template with exactly one slash;
    // every "{name}" is replaced by its value escaped as one path segment.
    common::Status ResolveRequestURL(const std::string& serviceURL, const std::string& path,
                                     const std::map<std::string, std::string>& pathParams);
    // Appends non-empty segments (and, when given, the parameter of the same
    // index) to the service URL's path.
    common::Status ConstructHTTPURL(const std::string& serviceURL, const std::vector<std::string>& pathSegments,
                                    const std::vector<std::string>* pathParameters = nullptr);

    RequestBuilder& AddQuery(const std::string& name, const std::string& value);
    // Replaces earlier values of a header of exactly this name.
    RequestBuilder& AddHeader(const std::string& name, const std::string& value);
    RequestBuilder& SetBodyContentJSON(const nlohmann::json& value);
    RequestBuilder& SetBodyContentJSON(const nlohmann::ordered_json& value);

    // The request: the URL's own query merged with the builder's parameters,
    // written in form encoding ordered by name.
    common::Result<transport::Request> Build() const;

    std::string Method;
    std::optional<Url> URL;
    std::vector<std::pair<std::string, std::string>> Header;
    std::string Body;
    QueryValues Query;
};

}  // namespace core
