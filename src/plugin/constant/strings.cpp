#include "plugin/constant/strings.h"

#include "hostsdk/terminal/color.h"
#include "plugin/i18n/i18n.h"

namespace plugin::constant {

#define QM_TRANSLATED_ONCE(NAME, TEXT)                 \
    const std::string& NAME() {                        \
        static const std::string translated = T(TEXT); \
        return translated;                             \
    }

QM_TRANSLATED_ONCE(ID, "ID")
QM_TRANSLATED_ONCE(NAME, "Name")
QM_TRANSLATED_ONCE(CREATED_ON, "Created On")
QM_TRANSLATED_ONCE(MODIFIED_ON, "Modified On")
QM_TRANSLATED_ONCE(DESCRIPTION, "Description")
QM_TRANSLATED_ONCE(LABEL, "Label")
QM_TRANSLATED_ONCE(TYPE, "Type")
QM_TRANSLATED_ONCE(STATUS, "Status")
QM_TRANSLATED_ONCE(CONTENT, "Content")
QM_TRANSLATED_ONCE(LOCATION, "Location")
QM_TRANSLATED_ONCE(STATE, "State")
QM_TRANSLATED_ONCE(SERVICE_NAME, "Service Name")
QM_TRANSLATED_ONCE(METHOD, "Method")
QM_TRANSLATED_ONCE(PORT, "Port")
QM_TRANSLATED_ONCE(PATH, "Path")
QM_TRANSLATED_ONCE(Headers, "Headers")
QM_TRANSLATED_ONCE(TIMEOUT, "Timeout")
QM_TRANSLATED_ONCE(RETRIES, "Retries")
QM_TRANSLATED_ONCE(INTERVAL, "Interval")
QM_TRANSLATED_ONCE(EXPECTED_BODY, "Expected Body")
QM_TRANSLATED_ONCE(EXPECTED_CODE, "Expected Codes")
QM_TRANSLATED_ONCE(ALLOWINSECURE, "Don't Validate Certificate")
QM_TRANSLATED_ONCE(ENABLED, "Enabled")
QM_TRANSLATED_ONCE(HEALTHY_ORIGINS_THRESHOLD, "Healthy Origins Threshold")
QM_TRANSLATED_ONCE(MONITOR, "Monitor")
QM_TRANSLATED_ONCE(ORIGINS_NUMBER, "Number of Origins")
QM_TRANSLATED_ONCE(ORIGINS, "Origins")
QM_TRANSLATED_ONCE(ADDRESS, "Address")
QM_TRANSLATED_ONCE(HEALTH, "Health")
QM_TRANSLATED_ONCE(NOTIFICATION_CHANNEL, "Notification Channel")
QM_TRANSLATED_ONCE(FALLBACK_POOL, "Fallback Pool")
QM_TRANSLATED_ONCE(DEFAULT_POOL, "Default Pools")
QM_TRANSLATED_ONCE(AZ_POOLS, "AZ Pools")
QM_TRANSLATED_ONCE(HEALTHCHECK_REGION, "Healthcheck Region")
QM_TRANSLATED_ONCE(HEALTHCHECK_SUBNETS, "Healthcheck Subnets")
QM_TRANSLATED_ONCE(HEALTH_FR, "Health Failure Reason")
QM_TRANSLATED_ONCE(HEALTHCHECK_VSIS, "Healthcheck VSIs")
QM_TRANSLATED_ONCE(VSI_SUBNET, "VSI Subnet")
QM_TRANSLATED_ONCE(VSI_ADDRESS, "VSI Address")
QM_TRANSLATED_ONCE(VSI_CIDR, "VSI CIDR")
QM_TRANSLATED_ONCE(VPC_CRN, "VPC CRN")

QM_TRANSLATED_ONCE(ARGUMENTS, "ARGUMENTS: ")
QM_TRANSLATED_ONCE(F_PAGE_USAGE, "Page number of paginated results.")
QM_TRANSLATED_ONCE(ENTERPRISE_ONLY, "enterprise plan only")
QM_TRANSLATED_ONCE(HTTP_HTTPS_ONLY, "This parameter is only valid for HTTP and HTTPS monitors.")
QM_TRANSLATED_ONCE(SYMBOL_COLON, ": ")
QM_TRANSLATED_ONCE(SYMBOL_PERIOD, ".")
QM_TRANSLATED_ONCE(SYMBOL_COMMA, ", ")

#undef QM_TRANSLATED_ONCE

const std::string& HTTP_HTTPS_ONLY_TAG() {
    static const std::string tag = std::string(SPACE) + HTTP_HTTPS_ONLY();
    return tag;
}

const std::vector<std::string>& SWITCH_OPTIONS_CHOICES() {
    static const std::vector<std::string> values{"on", "off"};
    return values;
}
const std::vector<std::string>& MONITOR_TYPE_CHOICES() {
    static const std::vector<std::string> values{"HTTP", "HTTPS", "TCP"};
    return values;
}
const std::vector<std::string>& MONITOR_METHOD_CHOICES() {
    static const std::vector<std::string> values{"GET", "HEAD"};
    return values;
}
const std::vector<std::string>& MONITOR_EXPECTED_CODEs_CHOICES() {
    static const std::vector<std::string> values{"200", "201", "202", "203", "204", "205",
                                                 "206", "207", "208", "226", "2xx"};
    return values;
}
const std::vector<std::string>& HEALTHCHECK_REGION_CHOICES() {
    static const std::vector<std::string> values{"us-south", "us-east", "eu-gb", "eu-du", "au-syd", "jp-tok"};
    return values;
}

namespace {
std::string Quoted(const std::string& value) { return T("\"{{.Value}}\"", {{"Value", value}}); }
}  // namespace

std::string ChoicesString(const std::vector<utils::Value>& values) {
    std::string result;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) result += SYMBOL_COMMA();
        result += Quoted(utils::ToString(values[i]));
    }
    return result;
}

std::string ChoicesString(const std::vector<std::string>& values) {
    return ChoicesString(utils::StringSliceToInterfaceSlice(values));
}

std::string ColorValue(const std::string& value) {
    return T("\"{{.Value}}\"", {{"Value", hostsdk::terminal::EntityNameColor(value)}});
}

std::string ValidValuesString(const std::string& line, const std::vector<utils::Value>& values) {
    std::string sentence = T("Valid values") + SYMBOL_COLON() + ChoicesString(values) + SYMBOL_PERIOD();
    if (line.empty()) return sentence;
    return line + SPACE + sentence;
}

std::string ValidValuesString(const std::string& line, const std::vector<std::string>& values) {
    return ValidValuesString(line, utils::StringSliceToInterfaceSlice(values));
}

std::string ValidValuesForKey(const std::string& key, const std::vector<utils::Value>& values) {
    return T("Valid values for {{.Key}} are {{.Choices}}.",
             {{"Key", hostsdk::terminal::EntityNameColor(Quoted(key))}, {"Choices", ChoicesString(values)}});
}

std::string ValidValuesForKeyInString(const std::string& key, const std::vector<std::string>& texts) {
    return ValidValuesForKey(key, utils::StringSliceToInterfaceSlice(texts));
}

std::string RequiredFieldsString(const std::vector<std::string>& fields) {
    return T("The required fields in JSON data are") + SPACE + ChoicesString(fields) + SYMBOL_PERIOD();
}

std::string OptionalFieldsString(const std::vector<std::string>& fields) {
    return T("The optional fields are") + SPACE + ChoicesString(fields) + SYMBOL_PERIOD();
}

std::string ExtraFieldsString(const std::vector<std::string>& fields, bool required) {
    std::string lead = required ? T("Extra required fields are") : T("Extra option fields are");
    return lead + SPACE + ChoicesString(fields) + SYMBOL_PERIOD();
}

}  // namespace plugin::constant
