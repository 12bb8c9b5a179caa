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
    // Headers a request body names for someone else to send (a health
    // check's {"name": "Authorization", "value": ["Basic ..."]}): the value
    // of a credential header is one too, whichever member comes first.
    static const std::string credential_name =
        R"re("name"\s*:\s*"(?:authorization|proxy-authorization|x-auth[^"\\]*)")re";
    static const std::string value_member = R"re("value"\s*:\s*)re";
    static const std::string json_text = R"re("(?:[^"\\]|\\.)*")re";
    static const std::string text_list = R"re(\[\s*(?:)re" + json_text + R"re(\s*,?\s*)*\])re";
    static const RE2 name_then_list("(?i)(" + credential_name + R"re(\s*,\s*)re" + value_member + ")" + text_list);
    static const RE2 name_then_text("(?i)(" + credential_name + R"re(\s*,\s*)re" + value_member + ")" + json_text);
    static const RE2 list_then_name("(?i)(" + value_member + ")" + text_list + R"re((\s*,\s*)re" + credential_name + ")");
    static const RE2 text_then_name("(?i)(" + value_member + ")" + json_text + R"re((\s*,\s*)re" + credential_name + ")");

    std::string out = text;
    RE2::GlobalReplace(&out, header_lines, R"re(\1: [PRIVATE DATA HIDDEN])re");
    RE2::GlobalReplace(&out, form_values, R"re(\1=[PRIVATE DATA HIDDEN]\2)re");
    RE2::GlobalReplace(&out, json_members, R"re("\1":"[PRIVATE DATA HIDDEN]")re");
    RE2::GlobalReplace(&out, bearer_tokens, R"re(\1 [PRIVATE DATA HIDDEN])re");
    RE2::GlobalReplace(&out, name_then_list, R"re(\1["[PRIVATE DATA HIDDEN]"])re");
    RE2::GlobalReplace(&out, name_then_text, R"re(\1"[PRIVATE DATA HIDDEN]")re");
    RE2::GlobalReplace(&out, list_then_name, R"re(\1["[PRIVATE DATA HIDDEN]"]\2)re");
    RE2::GlobalReplace(&out, text_then_name, R"re(\1"[PRIVATE DATA HIDDEN]"\2)re");
    return out;
}

}  // namespace hostsdk::trace
