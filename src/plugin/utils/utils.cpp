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
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", *real);
        return buffer;
    }
    return {};
}

std::vector<Value> StringSliceToInterfaceSlice(const std::vector<std::string>& texts) {
    return std::vector<Value>(texts.begin(), texts.end());
}

}  // namespace plugin::utils
