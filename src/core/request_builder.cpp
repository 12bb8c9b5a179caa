/*
 * Builds one transport request in two stages. ResolveRequestURL (a "{name}" path template) or
 * ConstructHTTPURL (alternating segments and parameters) parses and stores the URL. AddQuery,
 * AddHeader and SetBodyContentJSON then fill the remaining fields, and Build combines them into a
 * transport::Request. Both URL methods assign URL only after every check passes, so a failed call
 * leaves any earlier URL in place. Build fails until one of them has succeeded.
 */
#include "core/request_builder.h"

#include "core/json_text.h"
#include "core/messages.h"

namespace core {

common::Status RequestBuilder::ResolveRequestURL(const std::string& serviceURL, const std::string& path,
                                                 const std::map<std::string, std::string>& pathParams) {
    // Besides giving the specific message, this check guards joined.back() below, which needs a
    // non-empty base.
    if (serviceURL.empty()) return common::Fail(kErrorServiceURLEmpty);
    std::string resolved = path;
    // With an empty path the parameters are not looked at, so even an empty value passes.
    if (!resolved.empty()) {
        for (const auto& [name, value] : pathParams) {
            // The check runs before any search, so an empty value fails even when the path has no
            // placeholder for it.
            if (value.empty()) return common::Fail(Format1(kErrorPathParamEmpty, name));
            const std::string placeholder = "{" + name + "}";
            const std::string escaped = EscapePathSegment(value);
            // Escaped values hold no braces, so a value can never form a placeholder.
            for (size_t at = resolved.find(placeholder); at != std::string::npos;
                 at = resolved.find(placeholder, at + escaped.size())) {
                // Every occurrence is replaced; "/i/{id}/x/{id}" with id "a/b" becomes
                // "/i/a%2Fb/x/a%2Fb".
                resolved.replace(at, placeholder.size(), escaped);
            }
        }
    }
    std::string joined = serviceURL;
    if (!resolved.empty()) {
        bool urlSlash = joined.back() == '/';
        bool pathSlash = resolved.front() == '/';
        if (urlSlash && pathSlash) joined.pop_back();
        else if (!urlSlash && !pathSlash) joined += '/';
        joined += resolved;
    }
    // Parsing the joined text checks scheme, host, port and escapes; its reason is wrapped in
    // kErrorParsingURL.
    auto url = ParseUrl(joined);
    if (!url) return common::Fail(Format1(kErrorParsingURL, url.error().message));
    URL = *url;
    return common::Ok();
}

common::Status RequestBuilder::ConstructHTTPURL(const std::string& serviceURL,
                                                const std::vector<std::string>& pathSegments,
                                                const std::vector<std::string>* pathParameters) {
    if (serviceURL.empty()) return common::Fail(kErrorServiceURLEmpty);
    // The base is parsed first and segments go onto its path field, so a query on the base stays
    // in the query.
    auto url = ParseUrl(serviceURL);
    if (!url) return common::Fail(Format1(kErrorParsingURL, url.error().message));
    for (size_t i = 0; i < pathSegments.size(); ++i) {
        // Segment i is followed by parameter i if one exists: segments {"resource_instances",
        // "keys"} with parameters {"x/y"} give "/resource_instances/x%2Fy/keys". An empty segment
        // adds nothing, but its parameter is still appended; parameters past the last segment are
        // not used.
        if (!pathSegments[i].empty()) url->path += "/" + pathSegments[i];
        if (pathParameters && i < pathParameters->size()) {
            const std::string& p = (*pathParameters)[i];
            if (p.empty()) return common::Fail(Format1(kErrorPathParamEmpty, "[" + std::to_string(i) + "]"));
            url->path += "/" + EscapePathSegment(p);
        }
    }
    URL = *url;
    return common::Ok();
}

RequestBuilder& RequestBuilder::AddQuery(const std::string& name, const std::string& value) {
    // Values collect per name, duplicates included; Build appends them after any values of the
    // same name already in the URL's query.
    Query[name].push_back(value);
    return *this;
}

RequestBuilder& RequestBuilder::AddHeader(const std::string& name, const std::string& value) {
    // The name match is exact and case-sensitive; the new entry goes to the end of the list, so
    // replacing a header also moves it last.
    for (auto it = Header.begin(); it != Header.end();) {
        if (it->first == name) it = Header.erase(it);
        else ++it;
    }
    Header.emplace_back(name, value);
    return *this;
}

RequestBuilder& RequestBuilder::SetBodyContentJSON(const nlohmann::json& value) {
    // A later call replaces the body. Keys of nlohmann::json come out sorted, as the tests show.
    Body = EncodeBody(value);
    return *this;
}

RequestBuilder& RequestBuilder::SetBodyContentJSON(const nlohmann::ordered_json& value) {
    // ordered_json keeps keys in insertion order in the body.
    Body = EncodeBody(value);
    return *this;
}

common::Result<transport::Request> RequestBuilder::Build() const {
    if (!URL) return common::Error(kErrorServiceURLEmpty);
    Url url = *URL;
    QueryValues all;
    // The URL's own query is decoded so it can be re-encoded together with the builder's
    // parameters; a malformed escape makes Build fail.
    if (!url.query.empty()) {
        auto existing = ParseQuery(url.query);
        if (!existing) return common::Error(Format1(kErrorParsingURL, existing.error().message));
        all = std::move(*existing);
    }
    for (const auto& [name, values] : Query) {
        auto& list = all[name];
        list.insert(list.end(), values.begin(), values.end());
    }
    // QueryValues is a std::map, so names come out sorted: "a=1" in the URL plus AddQuery("a",
    // "2") and AddQuery("limit", "10") gives "a=1&a=2&limit=10".
    url.query = EncodeQuery(all);
    transport::Request request;
    request.method = Method;
    // Url::String leaves out the fragment.
    request.url = url.String();
    request.headers = Header;
    request.body = Body;
    return request;
}

}  // namespace core
