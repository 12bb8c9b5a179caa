#include "plugin/commands/zonefile/zone_file_input.h"

#include "plugin/i18n/i18n.h"
#include "plugin/utils/input_file.h"

namespace plugin::commands::zonefile {

common::Result<std::string> ReadZoneFileText(const std::string& path, std::istream& standard_input) {
    if (path != "-") return utils::ReadInputFile(path, utils::kMaxZoneFileBytes);
    // Standard input gets the same bound as a named file: a pipe that never
    // ends fails once it has sent more than a zone file may hold.
    std::string text;
    char buffer[1 << 16];
    while (standard_input.read(buffer, sizeof buffer) || standard_input.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(standard_input.gcount()));
        if (text.size() > utils::kMaxZoneFileBytes) {
            return common::Error(T("{{.File}} is larger than {{.Size}} MiB",
                                   {{"File", path}, {"Size", std::to_string(utils::kMaxZoneFileBytes >> 20)}}));
        }
    }
    if (standard_input.bad()) return common::Error("read standard input: input/output error");
    return text;
}

}  // namespace plugin::commands::zonefile
