#include "plugin/commands/zonefile/name_pattern.h"

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// `*` for any run of characters; on a mismatch after a star, the star takes
// one more character and the rest is tried again.
bool LabelMatches(std::string_view pattern, std::string_view label) {
    size_t p = 0, l = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (l < label.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && Lower(pattern[p]) == Lower(label[l])) {
            ++p;
            ++l;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool EndsInDot(std::string_view name) {
    if (name.empty() || name.back() != '.') return false;
    // An escaped dot ("a\.") belongs to the label; count the backslashes before it.
    size_t slashes = 0;
    for (size_t i = name.size() - 1; i > 0 && name[i - 1] == '\\'; --i) ++slashes;
    return slashes % 2 == 0;
}

}  // namespace

std::vector<std::string_view> SplitLabels(std::string_view name) {
    std::vector<std::string_view> labels;
    if (EndsInDot(name)) name.remove_suffix(1);
    if (name.empty()) return labels;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\') {
            ++i;  // the escaped character belongs to the label
        } else if (name[i] == '.') {
            labels.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    labels.push_back(name.substr(start));
    return labels;
}

common::Result<NamePattern> NamePattern::Parse(std::string_view text) {
    NamePattern pattern;
    pattern.text_ = std::string(text);
    if (text == "@") return pattern;
    pattern.absolute_ = EndsInDot(text);
    for (std::string_view label : SplitLabels(text)) {
        if (label.empty()) break;
        std::string lower(label);
        for (char& c : lower) c = Lower(c);
        pattern.labels_.push_back(std::move(lower));
    }
    // Fewer labels kept than split means one was empty; none at all means
    // an empty name (or the root, which owns no record of a zone).
    if (pattern.labels_.empty() || pattern.labels_.size() != SplitLabels(text).size()) {
        return common::Error(T("'{{.Pattern}}' is not a name pattern: the name or one of its labels is empty.",
                               {{"Pattern", std::string(text)}}));
    }
    return pattern;
}

bool NamePattern::Matches(std::string_view name, std::string_view origin) const {
    const std::vector<std::string_view> labels = SplitLabels(name);
    size_t own = labels.size();
    if (!absolute_) {
        const std::vector<std::string_view> zone = SplitLabels(origin);
        if (labels.size() < zone.size()) return false;
        own = labels.size() - zone.size();
        for (size_t i = 0; i < zone.size(); ++i) {
            if (!SameText(labels[own + i], zone[i])) return false;
        }
    }
    if (own != labels_.size()) return false;
    for (size_t i = 0; i < own; ++i) {
        if (!LabelMatches(labels_[i], labels[i])) return false;
    }
    return true;
}

}  // namespace plugin::commands::zonefile
