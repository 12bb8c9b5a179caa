#include "hostsdk/configuration/config_quick_read.h"

#include <cstdint>
#include <span>
#include <string>

#include "common/json_cursor.h"

namespace hostsdk::configuration {
namespace {

using common::JsonCursor;

// One member of a record as FromJSON reads it: a text, a boolean or an
// integer; null keeps the field as it is.
template <class R>
struct Field {
    std::string_view key;
    std::string R::*text = nullptr;
    bool R::*flag = nullptr;
    int64_t R::*number = nullptr;
};

bool ReadNull(JsonCursor& in) { return in.Next('n') && in.Literal("null"); }

template <class R>
bool ReadField(JsonCursor& in, const Field<R>& field, R& record) {
    if (ReadNull(in)) return true;
    if (field.text != nullptr) {
        std::string& text = record.*field.text;
        text.clear();
        return in.String(text);
    }
    if (field.flag != nullptr) {
        const bool value = in.Next('t');
        record.*field.flag = value;
        return in.Literal(value ? "true" : "false");
    }
    // An integer within int64, as FromJSON takes it; fractions, exponents
    // and larger numbers are its errors.
    return in.Integer(record.*field.number);
}

// The members of one object: `member(key, index)` reads the value of a
// key, where index is the key's place among the known ones (or -1). A known
// key given twice declines: the library keeps its last value, null or not.
template <class Member>
bool ReadObject(JsonCursor& in, std::span<const std::string_view> known, Member&& member) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    uint64_t seen = 0;
    std::string key;
    for (;;) {
        key.clear();
        if (!in.String(key) || !in.Take(':')) return false;
        int index = -1;
        for (size_t i = 0; i < known.size(); ++i) {
            if (known[i] == key) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index >= 0) {
            const uint64_t bit = uint64_t{1} << index;
            if ((seen & bit) != 0) return false;
            seen |= bit;
        }
        if (!(index < 0 ? in.Skip() : member(index))) return false;
        if (in.Take(',')) continue;
        return in.Take('}');
    }
}

// A record made only of fields (an account, a resource group, a plug-in
// repository).
template <class R, size_t N>
bool ReadRecord(JsonCursor& in, const Field<R> (&fields)[N], R& record) {
    std::string_view keys[N];
    for (size_t i = 0; i < N; ++i) keys[i] = fields[i].key;
    return ReadObject(in, keys, [&](int index) { return ReadField(in, fields[index], record); });
}

using D = SVConfigData;

const Field<D> kFields[] = {
    {"APIEndpoint", &D::APIEndpoint},
    {"IsPrivate", nullptr, &D::IsPrivate},
    {"ConsoleEndpoint", &D::ConsoleEndpoint},
    {"ConsolePrivateEndpoint", &D::ConsolePrivateEndpoint},
    {"ZazuzType", &D::ZazuzType},
    {"ZazuzName", &D::ZazuzName},
    {"Region", &D::Region},
    {"RegionID", &D::RegionID},
    {"IAMEndpoint", &D::IAMEndpoint},
    {"IAMPrivateEndpoint", &D::IAMPrivateEndpoint},
    {"IAMToken", &D::IAMToken},
    {"IAMRefreshToken", &D::IAMRefreshToken},
    {"LoginAt", &D::LoginAt},
    {"CFEETargeted", nullptr, &D::CFEETargeted},
    {"CFEEEnvID", &D::CFEEEnvID},
    {"SSLDisabled", nullptr, &D::SSLDisabled},
    {"Locale", &D::Locale},
    {"Trace", &D::Trace},
    {"ColorEnabled", &D::ColorEnabled},
    {"HTTPTimeout", nullptr, nullptr, &D::HTTPTimeout},
    {"CLIInfoEndpoint", &D::CLIInfoEndpoint},
    {"CheckCLIVersionDisabled", nullptr, &D::CheckCLIVersionDisabled},
    {"UsageStatsDisabled", nullptr, &D::UsageStatsDisabled},
    {"UsageStatsEnabled", nullptr, &D::UsageStatsEnabled},
    {"UsageStatsEnabledLastUpdate", &D::UsageStatsEnabledLastUpdate},
    {"SDKVersion", &D::SDKVersion},
    {"UpdateCheckInterval", nullptr, nullptr, &D::UpdateCheckInterval},
    {"UpdateRetryCheckInterval", nullptr, nullptr, &D::UpdateRetryCheckInterval},
    {"UpdateNotificationInterval", nullptr, nullptr, &D::UpdateNotificationInterval},
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

const Field<Account> kAccountFields[] = {
    {"GUID", &Account::GUID},
    {"Name", &Account::Name},
    {"Owner", &Account::Owner},
};

const Field<ResourceGroup> kGroupFields[] = {
    {"GUID", &ResourceGroup::GUID},
    {"Name", &ResourceGroup::Name},
    {"State", &ResourceGroup::State},
    {"Default", nullptr, &ResourceGroup::Default},
    {"QuotaID", &ResourceGroup::QuotaID},
};

const Field<PluginRepo> kRepoFields[] = {
    {"Name", &PluginRepo::Name},
    {"URL", &PluginRepo::URL},
};

// A list of repositories replaces the default one; every item must be an
// object.
bool ReadRepos(JsonCursor& in, std::vector<PluginRepo>& repos) {
    if (ReadNull(in)) return true;
    if (!in.Take('[')) return false;
    repos.clear();
    if (in.Take(']')) return true;
    for (;;) {
        PluginRepo repo;
        if (!ReadRecord(in, kRepoFields, repo)) return false;
        repos.push_back(std::move(repo));
        if (in.Take(',')) continue;
        return in.Take(']');
    }
}

template <class R, size_t N>
bool ReadNested(JsonCursor& in, const Field<R> (&fields)[N], R& record) {
    return ReadNull(in) || ReadRecord(in, fields, record);
}

}  // namespace

std::optional<SVConfigData> ReadConfigQuickly(std::string_view text) {
    if (!JsonCursor::Takes(text)) return std::nullopt;
    // The fields' keys, then the three members that are records or lists.
    std::string_view keys[kFieldCount + 3];
    for (size_t i = 0; i < kFieldCount; ++i) keys[i] = kFields[i].key;
    keys[kFieldCount] = "Account";
    keys[kFieldCount + 1] = "ResourceGroup";
    keys[kFieldCount + 2] = "PluginRepos";

    SVConfigData data;
    JsonCursor in(text);
    const bool read = ReadObject(in, keys, [&](int index) {
        const size_t i = static_cast<size_t>(index);
        if (i < kFieldCount) return ReadField(in, kFields[i], data);
        if (i == kFieldCount) return ReadNested(in, kAccountFields, data.Account);
        if (i == kFieldCount + 1) return ReadNested(in, kGroupFields, data.ResourceGroup);
        return ReadRepos(in, data.PluginRepos);
    });
    if (!read) return std::nullopt;
    in.SkipSpace();
    if (!in.AtEnd()) return std::nullopt;
    return data;
}

}  // namespace hostsdk::configuration
