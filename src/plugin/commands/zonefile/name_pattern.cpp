#include "plugin/commands/zonefile/name_pattern.h"

#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EndsWithLabels(const std::string& name, const std::string& zone) {
    return name.size() > zone.size() && name.compare(name.size() - zone.size(), zone.size(), zone) == 0 &&
           name[name.size() - zone.size() - 1] == '.';
}

std::vector<std::string> Labels(std::string_view name) {
    std::vector<std::string> labels;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        labels.emplace_back(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return labels;
        start = dot + 1;
    }
}

// `*` is any run of characters, the empty one included; both sides lower case.
bool LabelMatches(std::string_view pattern, std::string_view label) {
    size_t p = 0, l = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (l < label.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == label[l]) {
            ++p;
            ++l;
        } else if (star != std::string_view::npos) {
            // Let the last star take one more character and try again.
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

common::Result<std::string> QualifiedName(std::string_view name, std::string_view zone_name) {
    if (name.empty()) return errors::InvalidUsageError(T("The record name cannot be empty."));
    std::string text = Lower(name);
    std::string zone = Lower(zone_name);
    if (!zone.empty() && zone.back() == '.') zone.pop_back();
    const bool absolute = text.back() == '.';
    if (absolute) text.pop_back();
    if (text == "@" || text == zone) return zone;
    if (EndsWithLabels(text, zone)) return text;
    if (absolute || text.empty()) {
        return errors::InvalidUsageError(T("The name '{{.Name}}' is outside zone '{{.Zone}}'.",
                                           {{"Name", std::string(name)}, {"Zone", zone}}));
    }
    return text + "." + zone;
}

common::Result<NamePattern> NamePattern::Parse(std::string_view pattern, std::string_view zone) {
    auto text = QualifiedName(pattern, zone);
    if (!text.ok()) return text.error();
    NamePattern out;
    out.text_ = std::move(*text);
    out.labels_ = Labels(out.text_);
    return out;
}

bool NamePattern::Matches(std::string_view name) const {
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    const std::vector<std::string> labels = Labels(Lower(name));
    if (labels.size() != labels_.size()) return false;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!LabelMatches(labels_[i], labels[i])) return false;
    }
    return true;
}

}  // namespace plugin::commands::zonefile
