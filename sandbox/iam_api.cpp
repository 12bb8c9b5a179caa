/*
 * Answers the IAM token endpoint: the route handler parses the form body, checks the grant type
 * and passes the work to Refresh or LoginTestAccount. A refresh needs a Basic Authorization header
 * naming some client and a refresh token that CheckToken reports as valid. A test-account login
 * needs the sandbox admin token and may override token lifetimes for that one login. Both look up
 * and issue tokens inside one store transaction on the shared state, and each pair they hand out
 * is also added to ctx.issued. Errors are IAM-style answers with an SVNIM code and an HTTP status.
 */
#include "sandbox/iam_api.h"

#include "sandbox/api_errors.h"
#include "sandbox/auth.h"
#include "sandbox/catalog.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Returns the first value for `name`, or an empty string when it is absent, so callers cannot tell
// a missing field from an empty one.
std::string FormValue(const std::vector<std::pair<std::string, std::string>>& form, const std::string& name) {
    for (const auto& [k, v] : form) {
        if (k == name) return v;
    }
    return {};
}

// True only for a Basic Authorization header whose scheme matches in any case and whose value
// decodes to text with a colon after at least one character. For example, "client:secret" passes,
// while ":secret" and "client" do not; the credentials themselves are never compared with
// anything.
bool HasClientCredentials(const ApiRequest& req) {
    const std::string auth = req.Header("Authorization");
    if (auth.size() < 6 || ToLower(auth.substr(0, 6)) != "basic ") return false;
    bool ok = false;
    const std::string decoded = Base64Decode(auth.substr(6), ok);
    return ok && decoded.find(':') != std::string::npos && decoded.find(':') > 0;
}

// Accepts at most 12 characters: an optional leading '-' and then one or more digits. So "-30"
// gives -30, while "-", "+5" and "1.5" fail; the length cap keeps std::stoll well inside its
// range.
bool ParseSeconds(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 12) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    out = std::stoll(text);
    return true;
}

ApiResponse Refresh(AppContext& ctx, const std::string& refresh_token, const std::string& issuer) {
    // An empty token is refused before the store is touched.
    if (refresh_token.empty()) return IamError(400, "SVNIM0102E", "Property missing or empty: refresh_token.");
    const auto now = ctx.now();
    return ctx.store.Transact([&](json& s, bool& changed) {
        std::string guid;
        const TokenStatus status = CheckToken(s, refresh_token, "refresh", now, guid);
        // Expired tokens get their own code; every other status that is not valid shares the
        // invalid-token answer.
        if (status == TokenStatus::kExpired) return IamError(400, "SVNIM0408E", "Provided refresh token is expired.");
        if (status != TokenStatus::kValid) return IamError(400, "SVNIM0407E", "Provided refresh token is invalid.");
        const json account = *FindAccount(s, guid);
        // Issuing a new pair writes to the state, so the transaction must be told it changed.
        changed = true;
        const json answer = IssueTokens(s, account, ctx.lifetimes, now, issuer, "refresh_token");
        ctx.issued->Add(answer);
        return JsonAnswer(200, answer.dump());
    });
}

}  // namespace

ApiResponse LoginTestAccount(AppContext& ctx, const TestLogin& login, const std::string& issuer) {
    const auto now = ctx.now();
    // The override works on a copy, so it applies to this login only. The has_ flags decide, not
    // the values, so an explicit 0 still replaces the sandbox lifetime.
    TokenLifetimes lifetimes = ctx.lifetimes;
    if (login.has_access_seconds) lifetimes.access_seconds = login.access_seconds;
    if (login.has_refresh_seconds) lifetimes.refresh_seconds = login.refresh_seconds;
    return ctx.store.Transact([&](json& s, bool& changed) {
        const std::string name = login.account_name.empty() ? kDefaultAccountName : login.account_name;
        json account;
        // There is no break, so when several accounts share the name the last one wins.
        for (const auto& a : s["accounts"]) {
            if (a.value("name", "") == name) account = a;
        }
        if (account.is_null()) {
            std::string owner = login.owner;
            if (owner.empty()) {
                owner = "user@example.com";
                std::string local;
                for (char c : ToLower(name)) local += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
                if (!local.empty()) owner = local + "@example.com";
            }
            account = AddAccount(s, RandomHex(16), name, owner, now);
        }
        json answer = IssueTokens(s, account, lifetimes, now, issuer, kTestAccountGrant);
        ctx.issued->Add(answer);
        answer["account"] = account;
        // Attaches the account's default resource group; when no group of the account is marked
        // default, the answer has no resource_group member.
        for (const auto& g : s["resource_groups"]) {
            if (g.value("account_id", "") == account.value("guid", "") && g.value("default", false)) {
                answer["resource_group"] = g;
            }
        }
        // This is set even for an existing account, because IssueTokens wrote to the state.
        changed = true;
        return JsonAnswer(200, answer.dump());
    });
}

void AddIamRoutes(Router& router, AppContext& ctx) {
    router.Add("POST", "/identity/token", [&ctx](const ApiRequest& req, const PathParams&) {
        const auto form = ParseFormText(req.body);
        const std::string grant = FormValue(form, "grant_type");
        // The issuer comes from the request's own base URL, so tokens name whatever address the
        // client used.
        const std::string issuer = req.base_url + "/identity";
        if (grant.empty()) return IamError(400, "SVNIM0102E", "Property missing or empty: grant_type.");
        if (grant == "refresh_token") {
            if (!HasClientCredentials(req)) {
                return IamError(401, "SVNIM0103E", "Client authentication failed: Basic authorization is required.");
            }
            return Refresh(ctx, FormValue(form, "refresh_token"), issuer);
        }
        if (grant == kTestAccountGrant) {
            // Compared in constant time with the admin token the app was built with.
            if (!ConstantTimeEquals(FormValue(form, "admin_token"), ctx.admin_token)) {
                return IamError(401, "SVNIM0103E", "The sandbox admin token is missing or wrong.");
            }
            TestLogin login;
            login.account_name = FormValue(form, "account");
            login.owner = FormValue(form, "owner");
            // Each tuple pairs a form field with the TestLogin value and flag it fills. An empty
            // field is skipped so the default lifetime stays, and a flag is set only after its
            // number parsed.
            for (auto [field, value, flag] : {std::tuple{"expires_in", &login.access_seconds, &login.has_access_seconds},
                                              std::tuple{"refresh_expires_in", &login.refresh_seconds,
                                                         &login.has_refresh_seconds}}) {
                const std::string text = FormValue(form, field);
                if (text.empty()) continue;
                if (!ParseSeconds(text, *value)) {
                    return IamError(400, "SVNIM0105E", std::string("Property is not a number of seconds: ") + field + ".");
                }
                *flag = true;
            }
            return LoginTestAccount(ctx, login, issuer);
        }
        // Any other grant type is refused with 400 and named in the message.
        return IamError(400, "SVNIM0104E", "Unsupported grant type: " + grant + ".");
    });
}

}  // namespace sandbox
