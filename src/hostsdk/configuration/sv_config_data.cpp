/*
 * Converts the host configuration record to and from JSON. ToJSON writes every field into an
 * ordered_json, nesting Account and ResourceGroup as objects and PluginRepos as an array of
 * objects. FromJSON walks a parsed document with one Reader per object level. Each Reader keeps
 * the first wrong-typed key as an error with a dotted prefix, while missing or null keys leave
 * fields untouched. Nested readers return their error at once; top-level errors are returned only
 * at the end, so later fields are still assigned after the first bad one.
 */
#include "hostsdk/configuration/sv_config_data.h"

namespace hostsdk::configuration {

using nlohmann::json;
using nlohmann::ordered_json;

// Every field is written, including empty strings, zero intervals and false flags, so a saved file
// has the full key set. ordered_json keeps insertion order, so the order of the assignments below
// is the order of keys in the file.
ordered_json ToJSON(const SVConfigData& d) {
    ordered_json account = ordered_json::object();
    account["GUID"] = d.Account.GUID;
    account["Name"] = d.Account.Name;
    account["Owner"] = d.Account.Owner;

    ordered_json group = ordered_json::object();
    group["GUID"] = d.ResourceGroup.GUID;
    group["Name"] = d.ResourceGroup.Name;
    group["State"] = d.ResourceGroup.State;
    group["Default"] = d.ResourceGroup.Default;
    group["QuotaID"] = d.ResourceGroup.QuotaID;

    // An empty PluginRepos is written as [] rather than being omitted or written as null.
    ordered_json repos = ordered_json::array();
    for (const auto& repo : d.PluginRepos) {
        ordered_json r = ordered_json::object();
        r["Name"] = repo.Name;
        r["URL"] = repo.URL;
        repos.push_back(std::move(r));
    }

    ordered_json o = ordered_json::object();
    o["APIEndpoint"] = d.APIEndpoint;
    o["IsPrivate"] = d.IsPrivate;
    o["ConsoleEndpoint"] = d.ConsoleEndpoint;
    o["ConsolePrivateEndpoint"] = d.ConsolePrivateEndpoint;
    o["ZazuzType"] = d.ZazuzType;
    o["ZazuzName"] = d.ZazuzName;
    o["Region"] = d.Region;
    o["RegionID"] = d.RegionID;
    o["IAMEndpoint"] = d.IAMEndpoint;
    o["IAMPrivateEndpoint"] = d.IAMPrivateEndpoint;
    o["IAMToken"] = d.IAMToken;
    o["IAMRefreshToken"] = d.IAMRefreshToken;
    o["Account"] = std::move(account);
    o["ResourceGroup"] = std::move(group);
    o["LoginAt"] = d.LoginAt;
    o["CFEETargeted"] = d.CFEETargeted;
    o["CFEEEnvID"] = d.CFEEEnvID;
    o["PluginRepos"] = std::move(repos);
    o["SSLDisabled"] = d.SSLDisabled;
    o["Locale"] = d.Locale;
    o["Trace"] = d.Trace;
    o["ColorEnabled"] = d.ColorEnabled;
    o["HTTPTimeout"] = d.HTTPTimeout;
    o["CLIInfoEndpoint"] = d.CLIInfoEndpoint;
    o["CheckCLIVersionDisabled"] = d.CheckCLIVersionDisabled;
    o["UsageStatsDisabled"] = d.UsageStatsDisabled;
    o["UsageStatsEnabled"] = d.UsageStatsEnabled;
    o["UsageStatsEnabledLastUpdate"] = d.UsageStatsEnabledLastUpdate;
    o["SDKVersion"] = d.SDKVersion;
    o["UpdateCheckInterval"] = d.UpdateCheckInterval;
    o["UpdateRetryCheckInterval"] = d.UpdateRetryCheckInterval;
    o["UpdateNotificationInterval"] = d.UpdateNotificationInterval;
    return o;
}

namespace {

// Reads one member of an object into a typed field. A missing key or null
// keeps the field as it is.
class Reader {
public:
    // Holds a reference to object, so it must not outlive the JSON it reads. The prefix is put
    // before key names in error messages; for example, "Account." gives "Account.GUID".
    Reader(const json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

    void Text(const char* key, std::string& field) {
        if (const json* v = Find(key)) {
            if (v->is_string()) field = v->get<std::string>();
            else Wrong(key, "a string");
        }
    }
    void Bool(const char* key, bool& field) {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) field = v->get<bool>();
            else Wrong(key, "a boolean");
        }
    }
    void Int(const char* key, int64_t& field) {
        if (const json* v = Find(key)) {
            // Only JSON integers are accepted. Unsigned values above INT64_MAX are rejected so
            // get<int64_t> cannot wrap, making 18446744073709551615 an error, and 30.0 is rejected
            // because it parses as a float.
            if (v->is_number_integer() && (v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(INT64_MAX) : true))
                field = v->get<int64_t>();
            else Wrong(key, "an integer");
        }
    }
    // The object value of a key, or nothing (missing, null or wrong type).
    const json* Object(const char* key) {
        const json* v = Find(key);
        // A wrong type records an error and returns nullptr, so the caller skips the nested block
        // just as it would for a missing key.
        if (v && !v->is_object()) {
            Wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    const json* Array(const char* key) {
        const json* v = Find(key);
        if (v && !v->is_array()) {
            Wrong(key, "a list");
            return nullptr;
        }
        return v;
    }
    void Wrong(const std::string& key, const char* expected) {
        // Only the first wrong key is kept, so the message names the earliest problem this reader
        // met.
        if (!error_) error_ = common::Error("the value of \"" + prefix_ + key + "\" is not " + expected);
    }
    common::Status& error() { return error_; }

private:
    const json* Find(const char* key) {
        auto it = object_.find(key);
        // JSON null counts as absent, which is why a null value keeps the field's default.
        if (it == object_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    const json& object_;
    std::string prefix_;
    common::Status error_;
};

}  // namespace

common::Status FromJSON(const json& doc, SVConfigData& d) {
    if (!doc.is_object()) return common::Fail("the configuration is not a JSON object");
    Reader r(doc, "");
    r.Text("APIEndpoint", d.APIEndpoint);
    r.Bool("IsPrivate", d.IsPrivate);
    r.Text("ConsoleEndpoint", d.ConsoleEndpoint);
    r.Text("ConsolePrivateEndpoint", d.ConsolePrivateEndpoint);
    r.Text("ZazuzType", d.ZazuzType);
    r.Text("ZazuzName", d.ZazuzName);
    r.Text("Region", d.Region);
    r.Text("RegionID", d.RegionID);
    r.Text("IAMEndpoint", d.IAMEndpoint);
    r.Text("IAMPrivateEndpoint", d.IAMPrivateEndpoint);
    r.Text("IAMToken", d.IAMToken);
    r.Text("IAMRefreshToken", d.IAMRefreshToken);
    if (const json* a = r.Object("Account")) {
        Reader ar(*a, "Account.");
        ar.Text("GUID", d.Account.GUID);
        ar.Text("Name", d.Account.Name);
        ar.Text("Owner", d.Account.Owner);
        // A nested error returns at once. It takes precedence over any wrong type already recorded
        // by the top-level reader and leaves later top-level fields unread.
        if (ar.error()) return ar.error();
    }
    if (const json* g = r.Object("ResourceGroup")) {
        Reader gr(*g, "ResourceGroup.");
        gr.Text("GUID", d.ResourceGroup.GUID);
        gr.Text("Name", d.ResourceGroup.Name);
        gr.Text("State", d.ResourceGroup.State);
        gr.Bool("Default", d.ResourceGroup.Default);
        gr.Text("QuotaID", d.ResourceGroup.QuotaID);
        if (gr.error()) return gr.error();
    }
    r.Text("LoginAt", d.LoginAt);
    r.Bool("CFEETargeted", d.CFEETargeted);
    r.Text("CFEEEnvID", d.CFEEEnvID);
    if (const json* repos = r.Array("PluginRepos")) {
        // A present list replaces the existing repos rather than adding to them; an absent or null
        // list keeps them.
        d.PluginRepos.clear();
        for (const auto& item : *repos) {
            // A non-object item records the error on the top-level reader and stops the loop,
            // leaving the repos read before it in the list. Reading then continues with the
            // remaining top-level keys.
            if (!item.is_object()) {
                r.Wrong("PluginRepos", "a list of objects");
                break;
            }
            PluginRepo repo;
            Reader pr(item, "PluginRepos.");
            pr.Text("Name", repo.Name);
            pr.Text("URL", repo.URL);
            if (pr.error()) return pr.error();
            d.PluginRepos.push_back(std::move(repo));
        }
    }
    r.Bool("SSLDisabled", d.SSLDisabled);
    r.Text("Locale", d.Locale);
    r.Text("Trace", d.Trace);
    r.Text("ColorEnabled", d.ColorEnabled);
    r.Int("HTTPTimeout", d.HTTPTimeout);
    r.Text("CLIInfoEndpoint", d.CLIInfoEndpoint);
    r.Bool("CheckCLIVersionDisabled", d.CheckCLIVersionDisabled);
    r.Bool("UsageStatsDisabled", d.UsageStatsDisabled);
    r.Bool("UsageStatsEnabled", d.UsageStatsEnabled);
    r.Text("UsageStatsEnabledLastUpdate", d.UsageStatsEnabledLastUpdate);
    r.Text("SDKVersion", d.SDKVersion);
    r.Int("UpdateCheckInterval", d.UpdateCheckInterval);
    r.Int("UpdateRetryCheckInterval", d.UpdateRetryCheckInterval);
    r.Int("UpdateNotificationInterval", d.UpdateNotificationInterval);
    // Returns the first top-level wrong-type error, or the reader's empty status when every value
    // had the right type.
    return r.error();
}

}  // namespace hostsdk::configuration
