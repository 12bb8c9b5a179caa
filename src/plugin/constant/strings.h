#pragma once
// Texts several commands share, choice tables and the sentences that list the
// allowed values of an option. Translated texts are looked up once, on
// first use, in the language chosen at start.
#include <string>
#include <vector>

#include "plugin/utils/utils.h"

namespace plugin::constant {

const std::string& ARGUMENTS();  // "ARGUMENTS: ", trailing space included
const std::string& F_PAGE_USAGE();
// " This parameter is only valid for HTTP and HTTPS monitors."
const std::string& HTTP_HTTPS_ONLY_TAG();
inline constexpr const char* SPACE = " ";
inline constexpr const char* SPACE5 = "     ";

// Choice tables; every entry is a text.
const std::vector<std::string>& SWITCH_OPTIONS_CHOICES();
const std::vector<std::string>& MONITOR_TYPE_CHOICES();
const std::vector<std::string>& MONITOR_METHOD_CHOICES();
const std::vector<std::string>& MONITOR_EXPECTED_CODEs_CHOICES();
const std::vector<std::string>& HEALTHCHECK_REGION_CHOICES();

// Each value in double quotes, joined by ", "; empty for no values.
std::string ChoicesString(const std::vector<utils::Value>& values);
std::string ChoicesString(const std::vector<std::string>& values);

// "Valid values: ..." appended to `line` (or alone for an empty line).
std::string ValidValuesString(const std::string& line, const std::vector<utils::Value>& values);
std::string ValidValuesString(const std::string& line, const std::vector<std::string>& values);

// "Valid values for "key" are ...".
std::string ValidValuesForKey(const std::string& key, const std::vector<utils::Value>& values);
std::string ValidValuesForKeyInString(const std::string& key, const std::vector<std::string>& texts);

}  // namespace plugin::constant
