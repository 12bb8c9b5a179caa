#pragma once
// The configuration record read straight from the file's text, without a
// JSON document: every run of the tool reads config.json at start, and the
// document for the host's full file cost more than the rest of a help run.
#include <optional>
#include <string_view>

#include "hostsdk/configuration/sv_config_data.h"

namespace hostsdk::configuration {

// Exactly the record the JSON library's parser and FromJSON give, or
// nothing. It declines, leaving the text to that road (and its error
// texts), on anything it might read differently: text that is not JSON or
// not an object, a byte order mark, a known key given twice, a value of a
// known key of the wrong type, or anything the quick JSON reader declines.
std::optional<SVConfigData> ReadConfigQuickly(std::string_view text);

}  // namespace hostsdk::configuration
