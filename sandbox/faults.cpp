/*
 * Turns test-supplied JSON rules into fault answers for matching requests. Add checks every
 * member, compiles the path and query patterns with RE2 and appends the rule. Take walks the rules
 * in the order they were added, so the first matching one gets the chance to fire. List reports
 * the live rules and Clear drops them all. The rule list is the only shared state, and every
 * method holds mu_ while touching it; Add parses outside the lock and takes it only to append.
 */
#include "sandbox/faults.h"

#include <re2/re2.h>

#include "sandbox/gzip_bomb.h"
#include "sandbox/json_input.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

bool FaultInjector::Add(const json& fault, std::string& error) {
    if (!fault.is_object()) {
        error = "A fault must be a JSON object.";
        return false;
    }
    // Every member is optional, and those left out take the defaults chosen below.
    std::optional<std::string> kind, method, path, query, body, body_base64, content_type;
    std::optional<std::int64_t> count, status, delay, expanded, after;
    std::optional<json> headers;
    if (!OptString(fault, "kind", kind, error) || !OptString(fault, "method", method, error) ||
        !OptString(fault, "path", path, error) || !OptString(fault, "query", query, error) ||
        !OptString(fault, "body", body, error) ||
        !OptString(fault, "body_base64", body_base64, error) ||
        !OptString(fault, "content_type", content_type, error) || !OptInt(fault, "count", count, error) ||
        !OptInt(fault, "status", status, error) || !OptInt(fault, "delay_ms", delay, error) ||
        !OptInt(fault, "expanded_bytes", expanded, error) || !OptObject(fault, "headers", headers, error) ||
        !OptInt(fault, "after", after, error)) {
        return false;
    }
    Rule rule;
    // The kind defaults to "status", and anything outside the six known kinds is refused.
    rule.fault.kind = kind.value_or("status");
    if (rule.fault.kind != "status" && rule.fault.kind != "not_json" && rule.fault.kind != "close" &&
        rule.fault.kind != "reset" && rule.fault.kind != "delay" && rule.fault.kind != "gzip_bomb") {
        error = "The fault kind must be status, not_json, close, reset, delay or gzip_bomb.";
        return false;
    }
    if (headers) {
        for (const auto& [name, value] : headers->items()) {
            // Every header needs a non-empty name and a text value. One bad entry refuses the
            // whole rule.
            if (!value.is_string() || name.empty()) {
                error = "The fault headers must be an object of texts.";
                return false;
            }
            rule.fault.headers.emplace_back(name, value.get<std::string>());
        }
    }
    // An empty method matches any method.
    rule.method = method.value_or("");
    rule.path_text = path.value_or(".*");
    // RE2::Quiet keeps a bad pattern from being logged, and its error text goes back to the caller
    // instead. The pattern text is kept for List.
    rule.path = std::make_shared<re2::RE2>(rule.path_text, re2::RE2::Quiet);
    if (!rule.path->ok()) {
        error = "The fault path is not a valid regular expression: " + rule.path->error();
        return false;
    }
    // The default ".*" also matches an empty query, which is the value when a request has none.
    rule.query_text = query.value_or(".*");
    rule.query = std::make_shared<re2::RE2>(rule.query_text, re2::RE2::Quiet);
    if (!rule.query->ok()) {
        error = "The fault query is not a valid regular expression: " + rule.query->error();
        return false;
    }
    rule.remaining = static_cast<int>(count.value_or(1));
    if (rule.remaining < 1) {
        error = "The fault count must be 1 or more.";
        return false;
    }
    if (after.value_or(0) < 0 || after.value_or(0) > 1000000) {
        error = "The fault after must be from 0 to 1000000.";
        return false;
    }
    rule.pass = static_cast<int>(after.value_or(0));
    const bool not_json = rule.fault.kind == "not_json";
    const bool bomb = rule.fault.kind == "gzip_bomb";
    // The status defaults to 200 for not_json and gzip_bomb, and to 500 for the other kinds.
    rule.fault.status = static_cast<int>(status.value_or(not_json || bomb ? 200 : 500));
    if (rule.fault.status < 100 || rule.fault.status > 599) {
        error = "The fault status must be from 100 to 599.";
        return false;
    }
    // A body given as text is used as it is. Otherwise not_json gets an HTML page and the other
    // kinds get a JSON error.
    rule.fault.body = body.value_or(not_json ? "<html><body>Service temporarily unavailable</body></html>"
                                             : R"({"errors":[{"code":"internal_error","message":"Injected fault"}],"trace":"sandbox-fault"})");
    // body_base64 is applied after body, so the decoded bytes win when both are given.
    if (body_base64) {
        // Bytes a JSON text cannot hold, such as invalid UTF-8.
        bool ok = false;
        rule.fault.body = Base64Decode(*body_base64, ok);
        if (!ok) {
            error = "The fault body_base64 is not valid Base64.";
            return false;
        }
    }
    // A gzip bomb replaces any body given. The default 300 << 20 is 314572800 bytes, and the upper
    // bound 4 << 30 is 4294967296 bytes.
    if (bomb) {
        // 300 MiB by default: past any client's bound on one answer.
        const std::int64_t size = expanded.value_or(std::int64_t{300} << 20);
        if (size < 1 || size > (std::int64_t{4} << 30)) {
            error = "The fault expanded_bytes must be from 1 to 4 GiB.";
            return false;
        }
        rule.fault.body = GzipOfZeros(static_cast<std::uint64_t>(size));
        rule.fault.gzip = true;
    }
    // The content type defaults to application/json for every kind, including the HTML body of
    // not_json.
    rule.fault.content_type = content_type.value_or("application/json");
    rule.fault.delay_ms = static_cast<int>(delay.value_or(0));
    if (rule.fault.delay_ms < 0 || rule.fault.delay_ms > 60000) {
        error = "The fault delay must be from 0 to 60000 milliseconds.";
        return false;
    }
    std::lock_guard<std::mutex> lock(mu_);
    rules_.push_back(std::move(rule));
    return true;
}

std::optional<Fault> FaultInjector::Take(const std::string& method, const std::string& path, const std::string& query) {
    std::lock_guard<std::mutex> lock(mu_);
    // Rules are tried in the order they were added. Only the first one that matches and has no
    // passes left fires.
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (!it->method.empty() && it->method != method) continue;
        // FullMatch needs the whole text to match, so the pattern "/v1/instances" does not match
        // "/v1/instances/x".
        if (!re2::RE2::FullMatch(path, *it->path) || !re2::RE2::FullMatch(query, *it->query)) continue;
        // A rule that still has passes spends one and lets later rules try. Example: with after 2
        // and count 1, the first two matching requests pass this rule, and the third gets the
        // fault and erases the rule.
        if (it->pass > 0) {
            --it->pass;
            continue;
        }
        // The fault is copied before the erase, because erasing destroys the rule. The function
        // returns at once, so the invalidated iterator is not used again.
        Fault f = it->fault;
        if (--it->remaining == 0) rules_.erase(it);
        return f;
    }
    return std::nullopt;
}

// Reports each rule's kind, method, patterns, remaining count, status and headers. Bodies, delay,
// content type and the pass count are left out.
json FaultInjector::List() const {
    std::lock_guard<std::mutex> lock(mu_);
    json out = json::array();
    for (const auto& r : rules_) {
        json headers = json::object();
        for (const auto& [name, value] : r.fault.headers) headers[name] = value;
        out.push_back({{"kind", r.fault.kind}, {"method", r.method}, {"path", r.path_text}, {"query", r.query_text},
                       {"remaining", r.remaining}, {"status", r.fault.status}, {"headers", headers}});
    }
    return out;
}

void FaultInjector::Clear() {
    std::lock_guard<std::mutex> lock(mu_);
    rules_.clear();
}

}  // namespace sandbox
