/*
 * Reads a named file or standard input through the platform's bounded readers and turns their
 * three-way result into text: the content, the system's error text, or a size message that names
 * the source.
 */
#include "plugin/utils/input_file.h"

#include <utility>

#include "platform/files.h"
#include "plugin/i18n/i18n.h"

namespace plugin::utils {

namespace {

// Both readers share this. On kTooLarge the limit is shown in MiB by shifting right 20 bits, so 16
// << 20 bytes prints as 16; the shift drops any remainder, so limits are kept to whole MiB.
common::Result<std::string> Outcome(platform::BoundedRead read, std::string& content, const std::string& error,
                                    const std::string& name, std::size_t limit) {
    switch (read) {
        case platform::BoundedRead::kOk:
            return std::move(content);
        case platform::BoundedRead::kFailed:
            return common::Error(error);
        case platform::BoundedRead::kTooLarge:
            break;
    }
    return common::Error(
        T("{{.File}} is larger than {{.Size}} MiB", {{"File", name}, {"Size", std::to_string(limit >> 20)}}));
}

}  // namespace

common::Result<std::string> ReadInputFile(const std::string& path, std::size_t limit) {
    std::string content, error;
    const platform::BoundedRead read = platform::ReadFileAtMost(path, limit, content, error);
    return Outcome(read, content, error, path, limit);
}

common::Result<std::string> ReadStandardInput(std::size_t limit) {
    std::string content, error;
    const platform::BoundedRead read = platform::ReadStandardInputAtMost(limit, content, error);
    return Outcome(read, content, error, "-", limit);
}

}  // namespace plugin::utils
