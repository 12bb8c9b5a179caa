/*
 * Defines the shared translated texts, the fixed choice tables and the builders of valid-value
 * sentences. Texts and tables are function-local statics, built on the first call and returned by
 * reference afterwards. ValidValuesString and ValidValuesForKey both rest on ChoicesString, which
 * quotes each value through a translated template and joins the values with a translated
 * separator. The string-list overloads first convert their texts to utils::Value.
 */
#include "plugin/constant/strings.h"

#include "hostsdk/terminal/color.h"
#include "plugin/i18n/i18n.h"

namespace plugin::constant {

#define QM_TRANSLATED_ONCE(NAME, TEXT)                 \
    const std::string& NAME() {                        \
        static const std::string translated = T(TEXT); \
        return translated;                             \
    }

QM_TRANSLATED_ONCE(ARGUMENTS, "ARGUMENTS: ")
QM_TRANSLATED_ONCE(F_PAGE_USAGE, "Page number of paginated results.")

namespace {
// Punctuation is translated too, so a language may use its own colon, period and separator; these
// stay private to this file.
QM_TRANSLATED_ONCE(SYMBOL_COLON, ": ")
QM_TRANSLATED_ONCE(SYMBOL_PERIOD, ".")
QM_TRANSLATED_ONCE(SYMBOL_COMMA, ", ")
}  // namespace

#undef QM_TRANSLATED_ONCE

// The leading space lets the tag be appended straight onto an option's description.
const std::string& HTTP_HTTPS_ONLY_TAG() {
    static const std::string tag =
        std::string(SPACE) + T("This parameter is only valid for HTTP and HTTPS monitors.");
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
// Quoting goes through a translated template, so a language can use its own quote marks.
std::string Quoted(const std::string& value) { return T("\"{{.Value}}\"", {{"Value", value}}); }
}  // namespace

// For {60, 120} this gives "60", "120": the separator goes before every value but the first, and
// an empty list gives an empty string.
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

// An empty line gives the sentence alone, with no leading space; otherwise one space joins the
// line and the sentence.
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

}  // namespace plugin::constant
