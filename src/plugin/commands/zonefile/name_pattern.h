#pragma once
// Owner-name patterns, as `--ignore` and name filters take them. Labels are
// compared one by one, without regard to case; `*` in a label stands for any
// run of characters within that label (none too), never for a dot, so a
// pattern matches names of exactly its number of labels. A pattern ending in
// a dot is fully qualified; any other is relative to the zone, and "@" is the
// zone itself. A backslash escape (`\.`) is part of its label, as in a zone
// file.
//
//   auto p = NamePattern::Parse("_acme-challenge.*");
//   p->Matches("_acme-challenge.www.example.com", "example.com");  // true
//   p->Matches("_acme-challenge.a.b.example.com", "example.com");  // false: `*` is one label
//   p->Matches("_ACME-CHALLENGE.www.example.com.", "example.com"); // true: case and the dot do not count
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace plugin::commands::zonefile {

class NamePattern {
public:
    // An empty text or an empty label ("a..b", ".a", "..") is an error
    // naming the text.
    static common::Result<NamePattern> Parse(std::string_view text);

    // `name` fully qualified (the trailing dot optional), `origin` the zone
    // the pattern is relative to.
    bool Matches(std::string_view name, std::string_view origin) const;

    // As given.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> labels_;  // lower case, without the origin's
    bool absolute_ = false;
};

// The labels of a name, split at dots that no backslash escapes; a trailing
// dot ends the name. Empty for "" and ".".
std::vector<std::string_view> SplitLabels(std::string_view name);

}  // namespace plugin::commands::zonefile
