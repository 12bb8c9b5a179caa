/*
 * Scans a message for "{{ ... }}" actions. FillTemplate substitutes field references from a
 * name-to-value map and copies every other action untouched. TemplateFields collects the field
 * names and rejects text whose braces don't pair up or hold anything else. Both share the same
 * trimming and field test.
 */
#include "hostsdk/i18n/template.h"

#include <cctype>

namespace hostsdk::i18n {
namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool IsField(const std::string& action) {
    // A field is "." followed by at least one letter, digit or "_": ".Count" qualifies, while "."
    // and ".Na-me" do not.
    bool is_field = action.size() > 1 && action[0] == '.';
    for (std::size_t i = 1; is_field && i < action.size(); ++i) is_field = IsNameChar(action[i]);
    return is_field;
}

}  // namespace

std::string FillTemplate(const std::string& text, const std::map<std::string, std::string>& data) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find("{{", pos);
        // An opening "{{" with no closing "}}" stops the scan, and the rest, braces included, is
        // appended unchanged below.
        if (open == std::string::npos) break;
        std::size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        std::string action = Trim(text.substr(open + 2, close - open - 2));
        if (IsField(action)) {
            auto it = data.find(action.substr(1));
            out += it == data.end() ? "<no value>" : it->second;
        } else {
            out.append(text, open, close + 2 - open);
        }
        // Scanning resumes in the source text after the closing braces, so an inserted value is
        // never scanned again.
        pos = close + 2;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

common::Result<std::set<std::string>> TemplateFields(const std::string& text) {
    std::set<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find("{{", pos);
        std::size_t stray = text.find("}}", pos);
        // A "}}" found before the next "{{" is stray; this also covers the case where no "{{" is
        // left and open is npos. For example, "a }} b" fails here.
        if (stray < open) return common::Error{"unexpected \"}}\" in: " + text};
        if (open == std::string::npos) return fields;
        std::size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) return common::Error{"unclosed \"{{\" in: " + text};
        std::string action = Trim(text.substr(open + 2, close - open - 2));
        if (!IsField(action)) return common::Error{"not a field reference: {{" + action + "}}"};
        fields.insert(action.substr(1));
        pos = close + 2;
    }
}

}  // namespace hostsdk::i18n
