#include "plugin/commands/zonefile/zone_file_input.h"

#include <iterator>

#include "platform/files.h"

namespace plugin::commands::zonefile {

common::Result<std::string> ReadZoneFileText(const std::string& path, std::istream& standard_input) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(standard_input), std::istreambuf_iterator<char>());
        if (standard_input.bad()) return common::Error("read standard input: input/output error");
        return text;
    }
    std::string error;
    if (!platform::ReadFile(path, text, error)) return common::Error(error);
    return text;
}

}  // namespace plugin::commands::zonefile
