#pragma once
// Faults injected by tests for the next N requests that match a method, a
// path pattern and a query pattern: an answer with a given status, body, content type and
// extra headers (such as Retry-After); a body that is not JSON; a connection
// closed in the middle of the answer, or before any byte of it; a delay
// before the normal answer; or a gzip bomb (a small gzip body that expands to
// `expanded_bytes` zeros).
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace re2 {
class RE2;
}

namespace sandbox {

struct Fault {
    std::string kind;  // "status", "not_json", "close", "reset", "delay" or "gzip_bomb"
    int status = 500;
    std::string body;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    int delay_ms = 0;
    bool gzip = false;  // the body is gzip already and goes out as it is
};

class FaultInjector {
public:
    // Adds a rule from {"kind", "method", "path" (a regular expression that
    // must match the whole path), "query" (one for the whole raw query,
    // which is empty when there is none; any by default), "count", "after"
    // (matching requests let through before the rule applies), "status", "body" (or
    // "body_base64" for bytes that are not text), "content_type", "headers"
    // (an object of texts), "delay_ms", "expanded_bytes"}. False with a message
    // for a malformed rule.
    bool Add(const nlohmann::json& fault, std::string& error);

    // The fault for this request, if a rule matches; uses up one of its count.
    std::optional<Fault> Take(const std::string& method, const std::string& path, const std::string& query = {});

    nlohmann::json List() const;
    void Clear();

private:
    struct Rule {
        std::string method;
        std::string path_text, query_text;
        std::shared_ptr<re2::RE2> path, query;
        int remaining = 1;
        int pass = 0;  // matching requests still to let through
        Fault fault;
    };
    mutable std::mutex mu_;
    std::vector<Rule> rules_;
};

}  // namespace sandbox
