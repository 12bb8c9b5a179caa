#pragma once
// Files the user names on the command line (`--json @FILE`, `-r @FILE`, a
// zone file to import), read through one bounded reader: a file that is too
// large, a pipe or a device that never ends fails at once with a clear
// message instead of growing until memory runs out.
#include <cstddef>
#include <string>

#include "common/error.h"

namespace plugin::utils {

// The largest JSON document a command reads from a file.
inline constexpr std::size_t kMaxJSONInputBytes = std::size_t{16} << 20;
// The largest zone file an import reads: an import holds each record about
// three times over (the file's, the plan's, the output's), some 950 bytes a
// record and 1,500 with --output json, and the shortest lines are 16 bytes,
// so a file at this bound takes at most about 1.2 GB (bench/zone_file_bound.sh).
inline constexpr std::size_t kMaxZoneFileBytes = std::size_t{12} << 20;

// The whole content of `path`, or an error: the system's text when it cannot
// be read, "PATH is larger than N MiB" past `limit` (a whole number of MiB).
common::Result<std::string> ReadInputFile(const std::string& path, std::size_t limit);

// Standard input, whole, under the same rules ("-" names it in the size
// error); one that was closed when the run started is an error.
common::Result<std::string> ReadStandardInput(std::size_t limit);

}  // namespace plugin::utils
