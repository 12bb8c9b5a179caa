#include "hostsdk/trace/sanitize.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

// Small scanners, one per kind of secret, each a single pass over the text
// in the order the header describes. They match exactly what these
// patterns (leftmost first, case-insensitive) would:
//
//   (?m)^(Authorization|X-Auth\S*): .*
//   (password|token|apikey|passcode)=[^&]*(&|$)
//   "([^"]*(password|token|apikey)[^"_]*)":\s*"[^,]*"
//   \b(bearer)\s+[A-Za-z0-9\-._~+/]+=*
//
// and then the value of a credential header a JSON body describes, before
// or after its name, as a text or a list of texts:
//
//   NAME = "name"\s*:\s*"(authorization|proxy-authorization|x-auth[^"\\]*)"
//   TEXT = "([^"\\]|\\.)*"      LIST = \[\s*(TEXT\s*,?\s*)*\]
//   NAME\s*,\s*"value"\s*:\s*(LIST|TEXT)    "value"\s*:\s*(LIST|TEXT)\s*,\s*NAME
//
// with the Unicode case folds of the letters involved: "k" also matches the
// Kelvin sign and "s" the long s (in words and in the token's letters), so a
// name spelled with them is masked too.
namespace hostsdk::trace {

namespace {

constexpr std::string_view kHidden = "[PRIVATE DATA HIDDEN]";

// \s: space, tab, newline, form feed, carriage return (not vertical tab).
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The length of `text` at `pos` that spells the lower-case ASCII `word` in
// any case, or 0 when it does not.
std::size_t MatchFolded(std::string_view text, std::size_t pos, std::string_view word) {
    const std::size_t start = pos;
    for (char w : word) {
        if (pos >= text.size()) return 0;
        const char c = text[pos];
        if (c == w || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == w)) {
            ++pos;
        } else if (w == 'k' && text.substr(pos, 3) == "\xE2\x84\xAA") {  // KELVIN SIGN
            pos += 3;
        } else if (w == 's' && text.substr(pos, 2) == "\xC5\xBF") {  // LATIN SMALL LETTER LONG S
            pos += 2;
        } else {
            return 0;
        }
    }
    return pos - start;
}

// The first of `words` spelled at `pos`: its length, or 0.
std::size_t MatchAnyFolded(std::string_view text, std::size_t pos, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
        if (std::size_t n = MatchFolded(text, pos, word)) return n;
    }
    return 0;
}

// Authorization and X-Auth* header lines keep their name and lose the rest
// of the line.
std::string MaskHeaderLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t end = text.find('\n', line);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view l = text.substr(line, end - line);
        std::size_t name = MatchFolded(l, 0, "authorization");
        if (name == 0 && (name = MatchFolded(l, 0, "x-auth")) != 0) {
            // The name runs to the end of its run of non-space bytes, which
            // must end in ':' and be followed by a space.
            std::size_t run = name;
            while (run < l.size() && !IsSpace(l[run])) ++run;
            name = run > name && l[run - 1] == ':' ? run - 1 : 0;
            if (name != 0 && (run >= l.size() || l[run] != ' ')) name = 0;
        }
        if (name != 0 && l.substr(name, 2) == ": ") {
            out.append(l.substr(0, name)).append(": ").append(kHidden);
        } else {
            out.append(l);
        }
        if (end < text.size()) out.push_back('\n');
        line = end + 1;
    }
    return out;
}

// password=, token=, apikey= and passcode= in query strings and form bodies:
// the value runs to the next '&' or the end of the text.
std::string MaskFormValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t name = MatchAnyFolded(text, pos, {"password", "token", "apikey", "passcode"});
        if (name == 0 || pos + name >= text.size() || text[pos + name] != '=') {
            out.push_back(text[pos++]);
            continue;
        }
        out.append(text.substr(pos, name + 1)).append(kHidden);
        const std::size_t amp = text.find('&', pos + name + 1);
        if (amp == std::string_view::npos) return out;
        out.push_back('&');
        pos = amp + 1;
    }
    return out;
}

// Whether a JSON member name is a secret's: it holds one of the words with
// no '_' after it ("access_token" does, "token_type" does not).
bool SecretMemberName(std::string_view name) {
    const std::size_t underscore = name.rfind('_');
    const std::size_t from = underscore == std::string_view::npos ? 0 : underscore + 1;
    for (std::size_t i = from; i < name.size(); ++i) {
        if (MatchAnyFolded(name, i, {"password", "token", "apikey"})) return true;
    }
    return false;
}

// The end of a masked member `"name": "value"` whose name opens at `quote`,
// or npos. The value runs to the last '"' before the next ','.
std::size_t SecretMemberEnd(std::string_view text, std::size_t quote, std::size_t& name_end) {
    name_end = text.find('"', quote + 1);
    if (name_end == std::string_view::npos || !SecretMemberName(text.substr(quote + 1, name_end - quote - 1))) {
        return std::string_view::npos;
    }
    std::size_t pos = name_end + 1;
    if (pos >= text.size() || text[pos] != ':') return std::string_view::npos;
    ++pos;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos >= text.size() || text[pos] != '"') return std::string_view::npos;
    std::size_t comma = text.find(',', pos + 1);
    if (comma == std::string_view::npos) comma = text.size();
    const std::size_t last_quote = text.substr(0, comma).rfind('"');
    if (last_quote == pos) return std::string_view::npos;
    return last_quote + 1;
}

std::string MaskJsonMembers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t quote = text.find('"', pos);
        if (quote == std::string_view::npos) break;
        std::size_t name_end = 0;
        const std::size_t end = SecretMemberEnd(text, quote, name_end);
        if (end == std::string_view::npos) {
            out.append(text.substr(pos, quote + 1 - pos));
            pos = quote + 1;
            continue;
        }
        out.append(text.substr(pos, name_end + 1 - pos)).append(":\"").append(kHidden).push_back('"');
        pos = end;
    }
    out.append(text.substr(pos));
    return out;
}

// The length of the token character at `pos` (letters in any case fold, so
// the Kelvin sign and the long s count), or 0.
std::size_t TokenCharAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '+' || c == '/') {
        return 1;
    }
    if (text.substr(pos, 3) == "\xE2\x84\xAA") return 3;
    if (text.substr(pos, 2) == "\xC5\xBF") return 2;
    return 0;
}

// "Bearer <token>" anywhere: the word keeps its spelling, one space and the
// placeholder replace the rest.
std::string MaskBearerTokens(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t word = (pos == 0 || !IsWordChar(text[pos - 1])) ? MatchFolded(text, pos, "bearer") : 0;
        std::size_t end = pos + word;
        if (word != 0) {
            const std::size_t spaces = end;
            while (end < text.size() && IsSpace(text[end])) ++end;
            const std::size_t token = end;
            while (end < text.size()) {
                const std::size_t n = TokenCharAt(text, end);
                if (n == 0) break;
                end += n;
            }
            if (spaces == token || token == end) end = pos;  // not a bearer credential
            while (end > pos && end < text.size() && text[end] == '=') ++end;
        }
        if (end == pos) {
            out.push_back(text[pos++]);
            continue;
        }
        out.append(text.substr(pos, word)).push_back(' ');
        out.append(kHidden);
        pos = end;
    }
    return out;
}

// A JSON text opening at `pos` ('\\' escapes any byte but a line break): its
// end, or npos.
std::size_t JsonTextEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '"') return std::string_view::npos;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '"') return pos + 1;
        if (text[pos] == '\\' && (++pos >= text.size() || text[pos] == '\n')) break;
    }
    return std::string_view::npos;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return pos;
}

// A list of JSON texts, commas optional, opening at `pos`: its end, or npos.
std::size_t TextListEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '[') return std::string_view::npos;
    pos = SkipSpaces(text, pos + 1);
    while (pos < text.size() && text[pos] == '"') {
        pos = JsonTextEnd(text, pos);
        if (pos == std::string_view::npos) return pos;
        pos = SkipSpaces(text, pos);
        if (pos < text.size() && text[pos] == ',') pos = SkipSpaces(text, pos + 1);
    }
    return pos < text.size() && text[pos] == ']' ? pos + 1 : std::string_view::npos;
}

// `"key"` in any case, a colon and the spaces around it, at `pos`: the end, or npos.
std::size_t MemberKeyEnd(std::string_view text, std::size_t pos, std::string_view key) {
    if (pos >= text.size() || text[pos] != '"') return std::string_view::npos;
    const std::size_t word = MatchFolded(text, pos + 1, key);
    pos += 1 + word;
    if (word == 0 || pos >= text.size() || text[pos] != '"') return std::string_view::npos;
    pos = SkipSpaces(text, pos + 1);
    if (pos >= text.size() || text[pos] != ':') return std::string_view::npos;
    return SkipSpaces(text, pos + 1);
}

// `"name": "<credential header>"` at `pos`: its end, or npos.
std::size_t CredentialNameEnd(std::string_view text, std::size_t pos) {
    pos = MemberKeyEnd(text, pos, "name");
    if (pos >= text.size() || text[pos] != '"') return std::string_view::npos;
    ++pos;
    std::size_t name = MatchAnyFolded(text, pos, {"authorization", "proxy-authorization"});
    if (name == 0 && (name = MatchFolded(text, pos, "x-auth")) != 0) {
        while (pos + name < text.size() && text[pos + name] != '"' && text[pos + name] != '\\') ++name;
    }
    pos += name;
    return name != 0 && pos < text.size() && text[pos] == '"' ? pos + 1 : std::string_view::npos;
}

// The value of a member, a list of texts or a text as `list` says, at `pos`: its end, or npos.
std::size_t ValueEnd(std::string_view text, std::size_t pos, bool list) {
    return list ? TextListEnd(text, pos) : JsonTextEnd(text, pos);
}

// Where a credential header's value lies in a match at some position.
struct ValueSpan {
    std::size_t from = std::string_view::npos;  // npos: no match
    std::size_t to = 0;
    std::size_t end = 0;  // of the whole match
};

ValueSpan NameThenValue(std::string_view text, std::size_t pos, bool list) {
    ValueSpan span;
    std::size_t at = CredentialNameEnd(text, pos);
    if (at == std::string_view::npos) return span;
    at = SkipSpaces(text, at);
    if (at >= text.size() || text[at] != ',') return span;
    at = MemberKeyEnd(text, SkipSpaces(text, at + 1), "value");
    if (at == std::string_view::npos) return span;
    const std::size_t to = ValueEnd(text, at, list);
    if (to != std::string_view::npos) span = {at, to, to};
    return span;
}

ValueSpan ValueThenName(std::string_view text, std::size_t pos, bool list) {
    ValueSpan span;
    const std::size_t from = MemberKeyEnd(text, pos, "value");
    if (from == std::string_view::npos) return span;
    const std::size_t to = ValueEnd(text, from, list);
    if (to == std::string_view::npos) return span;
    std::size_t at = SkipSpaces(text, to);
    if (at >= text.size() || text[at] != ',') return span;
    at = CredentialNameEnd(text, SkipSpaces(text, at + 1));
    if (at != std::string_view::npos) span = {from, to, at};
    return span;
}

// One pass of `match` over the text, leftmost first, each match's value
// replaced by the placeholder (in a list when the value was one).
template <typename Match>
std::string MaskCredentialValues(std::string_view text, bool list, Match match) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const ValueSpan span = text[pos] == '"' ? match(text, pos, list) : ValueSpan{};
        if (span.from == std::string_view::npos) {
            out.push_back(text[pos++]);
            continue;
        }
        out.append(text.substr(pos, span.from - pos));
        out.append(list ? "[\"" : "\"").append(kHidden).append(list ? "\"]" : "\"");
        out.append(text.substr(span.to, span.end - span.to));
        pos = span.end;
    }
    return out;
}

}  // namespace

std::string Sanitize(const std::string& text) {
    // Header names are matched in any case: X-AUTH-USER-TOKEN is an X-Auth
    // header too, and HTTP/2 writes every name in lower case. A bearer token
    // outside those places (an echoed header, an error message) must not
    // reach the trace either.
    std::string out = MaskBearerTokens(MaskJsonMembers(MaskFormValues(MaskHeaderLines(text))));
    // Headers a request body names for someone else to send (a health
    // check's {"name": "Authorization", "value": ["Basic ..."]}): the value
    // of a credential header is one too, whichever member comes first.
    out = MaskCredentialValues(out, true, NameThenValue);
    out = MaskCredentialValues(out, false, NameThenValue);
    out = MaskCredentialValues(out, true, ValueThenName);
    return MaskCredentialValues(out, false, ValueThenName);
}

}  // namespace hostsdk::trace
