/*
 * Implements the shared helpers. It has linear membership tests over plain and variant lists and
 * an unordered removal. It also turns a variant value into display text and strictly parses
 * integers and booleans from option text into results whose errors quote the rejected input.
 */
#include "plugin/utils/utils.h"

#include <cmath>
#include <cstdio>

#include "plugin/i18n/i18n.h"

namespace plugin::utils {

bool ContainsInStringSlices(const std::vector<std::string>& list, const std::string& text) {
    for (const auto& item : list) {
        if (item == text) return true;
    }
    return false;
}

bool ContainsInInterfaceSlices(const std::vector<Value>& list, const Value& value) {
    for (const auto& item : list) {
        if (item == value) return true;
    }
    return false;
}

// The list is taken by value and returned, so the caller's copy is left alone. Moving the last
// element into the gap makes the removal constant-time after the search; for example, {a,b,c,d}
// minus b gives {a,d,c}.
std::vector<std::string> Remove(std::vector<std::string> list, const std::string& text) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) {
            list[i] = std::move(list.back());
            list.pop_back();
            break;
        }
    }
    return list;
}

std::string BToS(bool value) { return value ? T("true") : T("false"); }

std::string ToString(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
        std::string joined;
        for (size_t i = 0; i < list->size(); ++i) {
            if (i > 0) joined += ", ";
            joined += (*list)[i];
        }
        return joined;
    }
    // %.0f rounds to a whole number under the C formatter, e.g. 2.7 gives "3" and 2.5 gives "2".
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", *real);
        return buffer;
    }
    // bool and monostate fall through to here and give empty text.
    return {};
}

std::vector<Value> StringSliceToInterfaceSlice(const std::vector<std::string>& texts) {
    return std::vector<Value>(texts.begin(), texts.end());
}

}  // namespace plugin::utils

#include <cerrno>
#include <cstdlib>

namespace plugin::utils {

common::Result<int64_t> ParseInt(const std::string& text) {
    const char* begin = text.c_str();
    bool well_formed = !text.empty();
    // Skips one leading sign. A lone sign leaves no digits, so "+" is rejected just as "" is.
    size_t i = (well_formed && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) well_formed = false;
    // Only ASCII digits may follow, which rejects " 1", "0x10" and "1.5" before strtoll could
    // accept a prefix of them.
    for (; well_formed && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') well_formed = false;
    }
    if (!well_formed) return common::Error("parsing \"" + text + "\": invalid syntax");
    // errno is cleared first because strtoll only sets it on failure. ERANGE marks a value past
    // the long long range, such as twenty nines.
    errno = 0;
    long long value = std::strtoll(begin, nullptr, 10);
    if (errno == ERANGE) return common::Error("parsing \"" + text + "\": value out of range");
    return static_cast<int64_t>(value);
}

common::Result<bool> ParseBool(const std::string& text) {
    if (text == "1" || text == "t" || text == "T" || text == "TRUE" || text == "true" || text == "True") return true;
    if (text == "0" || text == "f" || text == "F" || text == "FALSE" || text == "false" || text == "False") return false;
    return common::Error("parsing \"" + text + "\": invalid syntax");
}

}  // namespace plugin::utils
