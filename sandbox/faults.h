#pragma once
// Faults injected by tests for the next N requests that match a method and
// a path pattern: an answer with a given status, body and content type; a
// body that is not JSON; a connection closed in the middle of the answer;
// or a delay before the normal answer.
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
    std::string kind;  // "status", "not_json", "close" or "delay"
    int status = 500;
    std::string body;
    std::string content_type;
    int delay_ms = 0;
};

class FaultInjector {
public:
    // Adds a rule from {"kind", "method", "path" (a regular expression that
    // must match the whole path), "count", "after" (matching requests let
    // through before the rule applies), "status", "body" (or
    // "body_base64" for bytes that are not text), "content_type",
    // "delay_ms"}. False with a message for a malformed rule.
    bool Add(const nlohmann::json& fault, std::string& error);

    // The fault for this request, if a rule matches; uses up one of its count.
    std::optional<Fault> Take(const std::string& method, const std::string& path);

    nlohmann::json List() const;
    void Clear();

private:
    struct Rule {
        std::string method;
        std::string path_text;
        std::shared_ptr<re2::RE2> path;
        int remaining = 1;
        int pass = 0;  // matching requests still to let through
        Fault fault;
    };
    mutable std::mutex mu_;
    std::vector<Rule> rules_;
};

}  // namespace sandbox
