/*
 * Reads JSON text into an nlohmann::json value by recursive descent and gives up on anything
 * unusual. Document reads one Value and then requires the end of the text. Value picks Object,
 * Array, StringBody, a literal or Number from the first character, and containers add one to the
 * depth. Any false return means "not taken": ParseJsonQuickly then returns nullopt and the caller
 * parses the text with the library. Numbers keep the library's kinds: unsigned, signed or float.
 */
#include "common/json_cursor.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/json_plain_bytes.h"
#include "common/utf8.h"

namespace common {
namespace {

// Deeper documents go to the library, whose parser keeps its own stack.
constexpr int kMaxDepth = 256;

}  // namespace

// Only white space may follow the value, so "{} {}" and "01" (read as 0, leaving '1') fail here.
bool JsonCursor::Document(nlohmann::json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
}

// An exact byte match. Value has already set `out` before this check, but on false the caller
// drops everything.
bool JsonCursor::Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
}

// Accepts -?(0|[1-9]digits). A '.', 'e' or 'E' right after the digits means false. from_chars
// fails on values outside int64, such as 9223372036854775808.
bool JsonCursor::IntegerBody(int64_t& out) {
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ < end_ && Digit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    auto [ptr, ec] = std::from_chars(start, p_, out);
    return ec == std::errc() && ptr == p_;
}

// Only containers raise the depth; scalars read at the depth of their parent.
bool JsonCursor::Value(nlohmann::json& out, int depth) {
    SkipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!StringBody(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't': out = true; return Literal("true");
        case 'f': out = false; return Literal("false");
        case 'n': out = nullptr; return Literal("null");
        default: return Number(out);
    }
}

// The outermost container has depth 1, so at most kMaxDepth levels nest. Three hundred '[' fail
// here and go to the library.
bool JsonCursor::Object(nlohmann::json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
        ++p_;
        return true;
    }
    for (;;) {
        SkipSpace();
        // Keys must be strings: "{a:1}" fails, and so does the trailing comma in {"a":1,} because
        // the loop then expects '"'.
        if (p_ == end_ || *p_ != '"') return false;
        std::string key;
        if (!StringBody(key)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        SkipSpace();
        nlohmann::json value;
        if (!Value(value, depth)) return false;
        // A repeated key keeps its last value, as the library's parser does.
        members.insert_or_assign(std::move(key), std::move(value));
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == ',') {
            ++p_;
            continue;
        }
        if (*p_ != '}') return false;
        ++p_;
        return true;
    }
}

// Each element is built in a slot added at the back. In "[1,]" the ']' reaches Number and fails.
bool JsonCursor::Array(nlohmann::json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    out = nlohmann::json::array();
    auto& elements = out.get_ref<nlohmann::json::array_t&>();
    SkipSpace();
    if (p_ < end_ && *p_ == ']') {
        ++p_;
        return true;
    }
    for (;;) {
        SkipSpace();
        elements.emplace_back();
        if (!Value(elements.back(), depth)) return false;
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == ',') {
            ++p_;
            continue;
        }
        if (*p_ != ']') return false;
        ++p_;
        return true;
    }
}

// Returns -1 for anything that is not a hex digit, so Code can reject it.
int JsonCursor::Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs four hex digits, for example "00e9" gives 0xE9; fewer bytes left than four fail.
bool JsonCursor::Code(unsigned& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = Hex(p_[i]);
        if (h < 0) return false;
        out = out * 16 + static_cast<unsigned>(h);
    }
    p_ += 4;
    return true;
}

// Encodes as UTF-8. For example 0xE9 gives 0xC3 0xA9, and 0x1F600 gives four bytes starting 0xF0.
void JsonCursor::AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Ill-formed UTF-8, control characters and bad escapes are errors (the
// library's road repairs the first, and words the others).
bool JsonCursor::StringBody(std::string& out) {
    // Skips the opening quote. Each loop pass copies one run of plain and valid multi-byte text,
    // then handles one escape.
    ++p_;
    for (;;) {
        const char* run = p_;
        // Whole groups of eight plain bytes are skipped at once; the rest is checked byte by byte.
        p_ += PlainWordsPrefix(reinterpret_cast<const unsigned char*>(p_), static_cast<size_t>(end_ - p_));
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\' || c < 0x20) break;
            if (c < 0x80) {
                ++p_;
                continue;
            }
            // A return of 0 means ill-formed UTF-8, which is refused rather than repaired.
            const size_t len = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_), static_cast<size_t>(end_ - p_), 0);
            if (len == 0) return false;
            p_ += len;
        }
        out.append(run, static_cast<size_t>(p_ - run));
        // A raw control byte such as a tab ends the run and fails here.
        if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
        if (*p_ == '"') {
            ++p_;
            return true;
        }
        ++p_;
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!Code(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Code(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default: return false;
        }
    }
}

// The library's grammar and kinds: an integer without a sign is
// unsigned, with one signed, either becomes a float when too large.
bool JsonCursor::Number(nlohmann::json& out) {
    const char* start = p_;
    bool negative = false;
    if (p_ < end_ && *p_ == '-') {
        negative = true;
        ++p_;
    }
    // A number must start with a digit after an optional '-', so ".5", "+1" and "-" fail.
    if (p_ == end_ || !Digit(*p_)) return false;
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ < end_ && Digit(*p_)) ++p_;
    }
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
        integer = false;
        ++p_;
        // A '.' or an exponent needs at least one digit, so "1." and "1e" fail.
        if (p_ == end_ || !Digit(*p_)) return false;
        while (p_ < end_ && Digit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        integer = false;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        while (p_ < end_ && Digit(*p_)) ++p_;
    }
    // Without '-' the value becomes unsigned ("7"), with it signed ("-0"). 18446744073709551616
    // overflows uint64 and falls through to a double.
    if (integer) {
        if (negative) {
            int64_t value = 0;
            auto [ptr, ec] = std::from_chars(start, p_, value);
            if (ec == std::errc() && ptr == p_) {
                out = value;
                return true;
            }
        } else {
            uint64_t value = 0;
            auto [ptr, ec] = std::from_chars(start, p_, value);
            if (ec == std::errc() && ptr == p_) {
                out = value;
                return true;
            }
        }
    }
    // Floats, and integers out of range, as the library reads them.
    std::string number(start, p_);
    char* parsed_end = nullptr;
    errno = 0;
    // The copy gives strtod a terminated string. It must consume all of it, and infinity ("1e400")
    // is refused.
    const double value = std::strtod(number.c_str(), &parsed_end);
    if (parsed_end != number.c_str() + number.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// nullopt means the caller should parse with the library, which also words any error.
std::optional<nlohmann::json> ParseJsonQuickly(std::string_view text) {
    if (!JsonCursor::Takes(text)) return std::nullopt;
    nlohmann::json value;
    JsonCursor parser(text);
    if (!parser.Document(value)) return std::nullopt;
    return value;
}

}  // namespace common
