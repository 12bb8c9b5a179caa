/*
 * Recognises UUID text by its length: 32 bare hex digits, 36 hyphenated characters, that form in
 * braces (38), or that form after a case-insensitive "urn:uuid:" (45). Any other length is
 * rejected at once.
 */
#include "plugin/commands/permittednetwork/vpc/uuid.h"

#include <cctype>
#include <string_view>

namespace plugin::commands::permittednetwork::vpc {

namespace {

// The cast to unsigned char keeps negative char values within the range std::isxdigit accepts.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsHyphenated(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen_place ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be passed in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsUUID(const std::string& text) {
    std::string_view view(text);
    switch (view.size()) {
        case 32:
            for (char c : view) {
                if (!IsHex(c)) return false;
            }
            return true;
        case 36:
            return IsHyphenated(view);
        case 38:
            return view.front() == '{' && view.back() == '}' && IsHyphenated(view.substr(1, 36));
        case 45:
            // The 9 prefix characters plus 36 leave exactly the hyphenated form for IsHyphenated.
            return StartsWithIgnoringCase(view, "urn:uuid:") && IsHyphenated(view.substr(9));
        default:
            return false;
    }
}

}  // namespace plugin::commands::permittednetwork::vpc
