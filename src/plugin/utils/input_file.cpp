#include "plugin/utils/input_file.h"

#include "platform/files.h"
#include "plugin/i18n/i18n.h"

namespace plugin::utils {

common::Result<std::string> ReadInputFile(const std::string& path, std::size_t limit) {
    std::string content, error;
    switch (platform::ReadFileAtMost(path, limit, content, error)) {
        case platform::BoundedRead::kOk:
            return content;
        case platform::BoundedRead::kFailed:
            return common::Error(error);
        case platform::BoundedRead::kTooLarge:
            break;
    }
    return common::Error(
        T("{{.File}} is larger than {{.Size}} MiB", {{"File", path}, {"Size", std::to_string(limit >> 20)}}));
}

}  // namespace plugin::utils
