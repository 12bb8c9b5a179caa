/*
 * Builds the plug-in's error values as common::Error objects, pairing a message with one of the
 * kind strings declared in the header so that callers can match them with Is. Every usage error
 * passes through InvalidUsageError, which puts the translated "Incorrect Usage." in front of its
 * message. InputMissing and the InvalidString, Invalidvalue and InvalidValue group build that
 * message from translated templates, with the names and values in the entity colour. The paging
 * and zone errors are built from text alone and carry none of the header's kinds.
 */
#include "plugin/errors/errors.h"

#include "hostsdk/terminal/color.h"
#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::errors {

using hostsdk::terminal::EntityNameColor;

// The prefix is translated on each call, so the text follows the locale that Init selected before
// the error was built.
common::Error InvalidUsageError(const std::string& message) {
    std::string text = T("Incorrect Usage.");
    if (!message.empty()) text += " " + message;
    return common::Error(std::move(text), kInvalidUsage);
}

// This matches on the kind alone, so a plain error whose text happens to start with "Incorrect
// Usage." is not a usage error.
bool IsInvalidUsage(const common::Error& error) { return error.Is(kInvalidUsage); }

// InstanceDoNotExist, NotLoggedIn and ParseTokentoClaimsError keep fixed English text, while the
// other shared errors pass theirs through T on each call.
common::Error InstanceDoNotExist() { return common::Error("InstanceDoNotExist", kInstanceDoNotExist); }
common::Error NotLoggedIn() { return common::Error("Not logged in", kNotLoggedIn); }
common::Error JSONParseError() { return common::Error(T("Unable to parse JSON"), kJSONParseError); }
common::Error ParseTokentoClaimsError() {
    return common::Error("failed to parse iam token to claims", kParseTokentoClaimsError);
}
common::Error SetResourceControllerError() {
    return common::Error(T("Fail to setup resource contoller client"), kSetResourceControllerError);
}
common::Error SetDNSClinetError() { return common::Error(T("Fail to setup dns service client"), kSetDNSClinetError); }
common::Error SetResourceMangerError() {
    return common::Error(T("Fail to setup resource manager client"), kSetResourceMangerError);
}
common::Error InvalidExpectedcodesError() {
    return common::Error(T("Invalid expected codes, Valid code are:200 201 202 203 204 205 206 207 208 226 2xx."),
                         kInvalidExpectedcodesError);
}

// Both offsets are printed in decimal. Asking for offset 100 and receiving a page at 50 reads
// "...asked for the items from 100, it sent a page starting at 50."
common::Error PageOutOfStep(int64_t askedOffset, int64_t pageOffset) {
    return common::Error(T("The service's paging is not consistent: asked for the items from {{.Asked}}, it sent a "
                           "page starting at {{.Got}}.",
                           {{"Asked", std::to_string(askedOffset)}, {"Got", std::to_string(pageOffset)}}));
}

common::Error PageRepeats() {
    return common::Error(T("The service's paging is not consistent: a later page repeats items of an earlier one."));
}

common::Error PageWithoutList() {
    return common::Error(T("The service's paging is not consistent: a page came without its list of items."));
}

// total is the count the service reported and read is the number of items gathered over all pages,
// for example 30 and 25.
common::Error PageShort(int64_t total, int64_t read) {
    return common::Error(T("The service's paging is not consistent: it counted {{.Total}} items, and its pages held "
                           "{{.Read}}.",
                           {{"Total", std::to_string(total)}, {"Read", std::to_string(read)}}));
}

common::Error PageTooMany(int64_t pages) {
    return common::Error(T("The service's paging is not consistent: it sent more pages than its count of items "
                           "allows ({{.Pages}}).",
                           {{"Pages", std::to_string(pages)}}));
}

// The zone ID is inserted as given, without the entity colour that the usage errors below use.
common::Error ZoneWithoutName(const std::string& zoneID) {
    return common::Error(T("The service described zone '{{.ZoneID}}' without its name.", {{"ZoneID", zoneID}}));
}

// The template is translated and filled with the coloured input name, and the result becomes the
// usage message: "DNS_ZONE_ID" yields "Incorrect Usage. 'DNS_ZONE_ID' is required."
common::Error InputMissing(const std::string& input) {
    return InvalidUsageError(T("'{{.Input}}' is required.", {{"Input", EntityNameColor(input)}}));
}

namespace {
// This is the opening sentence shared by the invalid-value errors. Both the value and the target
// are coloured before they go into the translated template.
std::string NotValidFor(const std::string& value, const std::string& target) {
    return T("The value \"{{.Value}}\" is not valid for \"{{.Target}}\".",
             {{"Value", EntityNameColor(value)}, {"Target", EntityNameColor(target)}});
}
}  // namespace

// For plain string choices, the closing sentence comes from constant::ValidValuesForKeyInString.
// For example, "gold" for "PLAN" with {"standard-dns"} ends in "Valid values for \"PLAN\" are
// \"standard-dns\"."
common::Error InvalidString(const std::string& value, const std::string& target,
                            const std::vector<std::string>& supported) {
    return InvalidValue(value, target, constant::ValidValuesForKeyInString(target, supported));
}

// This works like InvalidString, but for utils::Value choices, whose sentence
// constant::ValidValuesForKey formats.
common::Error Invalidvalue(const std::string& value, const std::string& target,
                           const std::vector<utils::Value>& supported) {
    return InvalidValue(value, target, constant::ValidValuesForKey(target, supported));
}

// The message is always joined after one space, so an empty message leaves the text ending in ".
// ".
common::Error InvalidValue(const std::string& value, const std::string& target, const std::string& message) {
    return InvalidUsageError(NotValidFor(value, target) + " " + message);
}

}  // namespace plugin::errors
