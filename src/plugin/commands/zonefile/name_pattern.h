#pragma once
// Record names as users type them on the command line, and patterns over
// them: relative to the zone or fully qualified, any case, `*` for any run
// of characters within one label. Shared by the commands that pick records
// by name.
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace plugin::commands::zonefile {

// `name` fully qualified under `zone`, lower case, without the trailing dot.
// "@" is the apex; a name ending in a dot, or in the zone's name, is already
// fully qualified; any other is relative to the zone. A usage error for an
// empty name and for a fully qualified one outside the zone.
common::Result<std::string> QualifiedName(std::string_view name, std::string_view zone);

class NamePattern {
public:
    // The pattern qualified as QualifiedName() qualifies a name.
    static common::Result<NamePattern> Parse(std::string_view pattern, std::string_view zone);

    // Whether the fully qualified `name` (any case, trailing dot or not)
    // matches: as many labels as the pattern, each matching its label.
    bool Matches(std::string_view name) const;

    // Fully qualified, lower case.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> labels_;
};

}  // namespace plugin::commands::zonefile
