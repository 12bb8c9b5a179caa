#include "plugin/commands/zonefile/zone_file_input.h"

#include "plugin/utils/input_file.h"

namespace plugin::commands::zonefile {

common::Result<std::string> ReadZoneFileText(const std::string& path) {
    // Standard input gets the same bound as a named file: a pipe that never
    // ends fails once it has sent more than a zone file may hold.
    if (path == "-") return utils::ReadStandardInput(utils::kMaxZoneFileBytes);
    return utils::ReadInputFile(path, utils::kMaxZoneFileBytes);
}

}  // namespace plugin::commands::zonefile
