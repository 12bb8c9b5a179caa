#include "hostsdk/trace/sanitize.h"

#include <re2/re2.h>

namespace hostsdk::trace {

std::string Sanitize(const std::string& text) {
    // Header names are matched in any case: X-AUTH-USER-TOKEN is an X-Auth
    // header too, and HTTP/2 writes every name in lower case.
    static const RE2 header_lines(R"re((?mi)^(Authorization|X-Auth\S*): .*)re");
    static const RE2 form_values(R"re((?i)(password|token|apikey|passcode)=[^&]*(&|$))re");
    static const RE2 json_members(R"re((?i)"([^"]*(password|token|apikey)[^"_]*)":\s*"[^\,]*")re");
    // A bearer token outside those places (an echoed header, an error
    // message) must not reach the trace either.
    static const RE2 bearer_tokens(R"re((?i)\b(bearer)\s+[A-Za-z0-9\-._~+/]+=*)re");

    std::string out = text;
    RE2::GlobalReplace(&out, header_lines, R"re(\1: [PRIVATE DATA HIDDEN])re");
    RE2::GlobalReplace(&out, form_values, R"re(\1=[PRIVATE DATA HIDDEN]\2)re");
    RE2::GlobalReplace(&out, json_members, R"re("\1":"[PRIVATE DATA HIDDEN]")re");
    RE2::GlobalReplace(&out, bearer_tokens, R"re(\1 [PRIVATE DATA HIDDEN])re");
    return out;
}

}  // namespace hostsdk::trace
