#include "core/json_text.h"

#include <algorithm>
#include <vector>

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

std::string SafeDump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SafeDump(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SanitizeUtf8(const std::string& text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) { out += static_cast<char>(c); ++i; continue; }
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
        if (len == 0) { out += kReplacement; ++i; continue; }
        size_t j = 1;
        bool good = true;
        for (; j < len; ++j) {
            if (i + j >= n) { good = false; break; }
            unsigned char d = s[i + j];
            unsigned char l = j == 1 ? lo : 0x80, h = j == 1 ? hi : 0xBF;
            if (d < l || d > h) { good = false; break; }
        }
        if (good) { out.append(text, i, len); i += len; }
        else { out += kReplacement; i += j; }
    }
    return out;
}

common::Result<nlohmann::json> ParseJson(const std::string& text) {
    try {
        return nlohmann::json::parse(SanitizeUtf8(text));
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
