#include "core/json_text.h"

#include <algorithm>
#include <vector>

#include "common/json_cursor.h"
#include "common/json_string.h"
#include "common/utf8.h"

namespace core {
namespace {

std::string EscapeHtmlChars(const std::string& text) {
    // These bytes occur only inside JSON strings, so a plain replacement is
    // exact; the escaped form keeps a body safe to embed in HTML.
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
            case '<': out += "\\u003c"; break;
            case '>': out += "\\u003e"; break;
            case '&': out += "\\u0026"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string EncodeBody(const nlohmann::json& value) {
    return EscapeHtmlChars(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n";
}

std::string EncodeBody(const nlohmann::ordered_json& value) {
    return EscapeHtmlChars(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) + "\n";
}

nlohmann::ordered_json SortTopLevelKeys(const nlohmann::ordered_json& object) {
    if (!object.is_object()) return object;
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& k : keys) out[k] = object.at(k);
    return out;
}

namespace {

// A comma, a line break and indentation, for a separator appended in one
// step: each member of a large document starts with one.
constexpr int kMostIndent = 128;
constexpr struct Break {
    char text[2 + kMostIndent] = {',', '\n'};
    constexpr Break() {
        for (size_t i = 2; i < sizeof text; ++i) text[i] = ' ';
    }
} kBreak;

}  // namespace

void AppendSeparator(std::string& out, bool first, int indent, int current) {
    if (indent < 0) {
        if (!first) out += ',';
        return;
    }
    if (current <= kMostIndent) {
        out.append(kBreak.text + (first ? 1 : 0), static_cast<size_t>((first ? 1 : 2) + current));
        return;
    }
    out += first ? "\n" : ",\n";
    out.append(static_cast<size_t>(current), ' ');
}

namespace {

// Writes `value` as the library's dump(indent, ' ', false, replace) does,
// without its serializer (which costs several times as much on large
// documents). False for a kind it leaves to the library (binary values).
template <class J>
bool AppendJson(std::string& out, const J& value, int indent, int current) {
    const bool pretty = indent >= 0;
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            if (value.empty()) {
                out += "{}";
                return true;
            }
            out += '{';
            const int inner = current + indent;
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                AppendSeparator(out, first, indent, inner);
                first = false;
                common::AppendJsonString(out, it.key());
                if (pretty) {
                    out.append(": ", 2);
                } else {
                    out += ':';
                }
                if (!AppendJson(out, it.value(), indent, inner)) return false;
            }
            AppendSeparator(out, true, indent, current);
            out += '}';
            return true;
        }
        case nlohmann::json::value_t::array: {
            if (value.empty()) {
                out += "[]";
                return true;
            }
            out += '[';
            const int inner = current + indent;
            bool first = true;
            for (const auto& element : value) {
                AppendSeparator(out, first, indent, inner);
                first = false;
                if (!AppendJson(out, element, indent, inner)) return false;
            }
            AppendSeparator(out, true, indent, current);
            out += ']';
            return true;
        }
        case nlohmann::json::value_t::string:
            common::AppendJsonString(out, value.template get_ref<const std::string&>());
            return true;
        case nlohmann::json::value_t::null: out += "null"; return true;
        case nlohmann::json::value_t::boolean: out += value.template get<bool>() ? "true" : "false"; return true;
        case nlohmann::json::value_t::number_integer: out += std::to_string(value.template get<int64_t>()); return true;
        case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.template get<uint64_t>()); return true;
        case nlohmann::json::value_t::number_float:
            // The library's shortest round-trip form.
            out += value.dump();
            return true;
        default: return false;
    }
}

template <class J>
std::string Dump(const J& value, int indent) {
    std::string out;
    if (AppendJson(out, value, indent, 0)) return out;
    return value.dump(indent, ' ', false, J::error_handler_t::replace);
}

}  // namespace

void AppendJsonText(std::string& out, const nlohmann::json& value, int indent, int current) {
    const size_t start = out.size();
    if (AppendJson(out, value, indent, current)) return;
    // The library's text, indented to where it stands: its line breaks all
    // lie outside strings, which it escapes.
    out.resize(start);
    const std::string text = value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    for (char c : text) {
        out += c;
        if (c == '\n') out.append(static_cast<size_t>(current), ' ');
    }
}

std::string SafeDump(const nlohmann::json& value, int indent) { return Dump(value, indent); }

std::string SafeDump(const nlohmann::ordered_json& value, int indent) { return Dump(value, indent); }

namespace {

// Where the next byte of 0x80 or above is, from i; n when there is none.
size_t NextNonAscii(const unsigned char* s, size_t n, size_t i) {
    while (i < n && s[i] < 0x80) ++i;
    return i;
}

bool IsWellFormedUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = NextNonAscii(s, n, 0); i < n; i = NextNonAscii(s, n, i)) {
        size_t bad = 0;
        const size_t len = common::Utf8SequenceLength(s, n, i, &bad);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

}  // namespace

std::string SanitizeUtf8(const std::string& text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // Runs of ASCII are copied whole.
        const size_t next = NextNonAscii(s, n, i);
        out.append(text, i, next - i);
        if (next == n) break;
        i = next;
        size_t bad = 0;
        const size_t len = common::Utf8SequenceLength(s, n, i, &bad);
        if (len > 0) {
            out.append(text, i, len);
            i += len;
        } else {
            out += kReplacement;
            i += bad;
        }
    }
    return out;
}

common::Result<nlohmann::json> ParseJson(const std::string& text) {
    try {
        // Bodies are nearly always well-formed: parse them without a copy.
        // The quick reader takes well-formed documents; errors, and what it
        // leaves, are the library's.
        if (IsWellFormedUtf8(text)) {
            if (auto quick = common::ParseJsonQuickly(text)) return std::move(*quick);
            return nlohmann::json::parse(text);
        }
        const std::string sanitized = SanitizeUtf8(text);
        if (auto quick = common::ParseJsonQuickly(sanitized)) return std::move(*quick);
        return nlohmann::json::parse(sanitized);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
        if (!what.empty() && what[0] == '[') {
            auto close = what.find("] ");
            if (close != std::string::npos) what = what.substr(close + 2);
        }
        return common::Error(what);
    }
}

std::string JsonKind(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "number";
        default: return "value";
    }
}

}  // namespace core
