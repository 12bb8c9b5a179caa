#pragma once
// Table headings, separators, choice tables and the sentences that list the
// allowed values of an option. Translated texts are looked up once, on
// first use, in the language chosen at start.
#include <string>
#include <vector>

#include "plugin/utils/utils.h"

namespace plugin::constant {

// Column headings and labels.
const std::string& ID();
const std::string& NAME();
const std::string& CREATED_ON();
const std::string& MODIFIED_ON();
const std::string& DESCRIPTION();
const std::string& LABEL();
const std::string& TYPE();
const std::string& STATUS();
const std::string& CONTENT();
const std::string& LOCATION();
const std::string& STATE();
const std::string& SERVICE_NAME();
const std::string& METHOD();
const std::string& PORT();
const std::string& PATH();
const std::string& Headers();
const std::string& TIMEOUT();
const std::string& RETRIES();
const std::string& INTERVAL();
const std::string& EXPECTED_BODY();
const std::string& EXPECTED_CODE();
const std::string& ALLOWINSECURE();
const std::string& ENABLED();
const std::string& HEALTHY_ORIGINS_THRESHOLD();
const std::string& MONITOR();
const std::string& ORIGINS_NUMBER();
const std::string& ORIGINS();
const std::string& ADDRESS();
const std::string& HEALTH();
const std::string& NOTIFICATION_CHANNEL();
const std::string& FALLBACK_POOL();
const std::string& DEFAULT_POOL();
const std::string& AZ_POOLS();
const std::string& HEALTHCHECK_REGION();
const std::string& HEALTHCHECK_SUBNETS();
const std::string& HEALTH_FR();
const std::string& HEALTHCHECK_VSIS();
const std::string& VSI_SUBNET();
const std::string& VSI_ADDRESS();
const std::string& VSI_CIDR();
const std::string& VPC_CRN();
inline constexpr const char* TTL = "TTL";  // the same word in every language

// Other texts.
const std::string& ARGUMENTS();  // "ARGUMENTS: ", trailing space included
const std::string& F_PAGE_USAGE();
const std::string& ENTERPRISE_ONLY();
const std::string& HTTP_HTTPS_ONLY();
const std::string& HTTP_HTTPS_ONLY_TAG();
const std::string& SYMBOL_COLON();
const std::string& SYMBOL_PERIOD();
const std::string& SYMBOL_COMMA();
inline constexpr const char* SPACE = " ";
inline constexpr const char* SPACE4 = "    ";
inline constexpr const char* SPACE5 = "     ";
inline constexpr const char* LINE_BREAK = "\n";

// Choice tables; every entry is a text.
const std::vector<std::string>& SWITCH_OPTIONS_CHOICES();
const std::vector<std::string>& MONITOR_TYPE_CHOICES();
const std::vector<std::string>& MONITOR_METHOD_CHOICES();
const std::vector<std::string>& MONITOR_EXPECTED_CODEs_CHOICES();
const std::vector<std::string>& HEALTHCHECK_REGION_CHOICES();

// Each value in double quotes, joined by SYMBOL_COMMA; empty for no values.
std::string ChoicesString(const std::vector<utils::Value>& values);
std::string ChoicesString(const std::vector<std::string>& values);

// The value in double quotes, in the entity colour.
std::string ColorValue(const std::string& value);

// "Valid values: ..." appended to `line` (or alone for an empty line).
std::string ValidValuesString(const std::string& line, const std::vector<utils::Value>& values);
std::string ValidValuesString(const std::string& line, const std::vector<std::string>& values);

// "Valid values for "key" are ...".
std::string ValidValuesForKey(const std::string& key, const std::vector<utils::Value>& values);
std::string ValidValuesForKeyInString(const std::string& key, const std::vector<std::string>& texts);

std::string RequiredFieldsString(const std::vector<std::string>& fields);
std::string OptionalFieldsString(const std::vector<std::string>& fields);
std::string ExtraFieldsString(const std::vector<std::string>& fields, bool required);

}  // namespace plugin::constant
