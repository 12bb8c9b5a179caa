#pragma once
// `--ignore` rules: "NAME" or "NAME:TYPE", NAME a name pattern (see
// name_pattern.h) matched against a record's owner, an SRV's
// _service._protocol labels included, and TYPE one of the types a zone file
// of the service holds, in any case. Records a rule matches are left alone
// by an import.
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "plugin/commands/zonefile/name_pattern.h"

namespace plugin::commands::zonefile {

struct IgnoreRule {
    NamePattern name;
    std::string type;  // upper case; empty for every type
};

// A rule that cannot be read (an empty name or label, an unknown type) is a
// usage error naming it.
common::Result<IgnoreRule> ParseIgnoreRule(std::string_view text);

// Whether one of the rules matches a record of `type` at `owner` (fully
// qualified) in the zone `origin`.
bool AnyRuleMatches(const std::vector<IgnoreRule>& rules, std::string_view owner, std::string_view type,
                    std::string_view origin);

}  // namespace plugin::commands::zonefile
