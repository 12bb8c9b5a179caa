#pragma once
// The claims of an IAM access token, read from its unsigned payload. Used
// only to show who is logged in, never to decide what is allowed.
#include <cstdint>
#include <string>

namespace hostsdk::configuration {

struct IAMAccountInfo {
    std::string Bss;
    std::string Ims;
    bool Valid = false;
};

struct IAMTokenInfo {
    std::string IAMID;
    std::string ID;
    std::string RealmID;
    std::string Identifier;
    std::string Firstname;
    std::string Lastname;
    std::string Fullname;
    std::string UserEmail;
    IAMAccountInfo Accounts;
    std::string Subject;
    std::string SubjectType;
    std::string Issuer;
    std::string GrantType;
    std::string Scope;
    int64_t Expiry = 0;    // Unix seconds
    int64_t IssuedAt = 0;  // Unix seconds
};

inline constexpr const char* SUBJECT_TYPE_SERVICE_ID = "ServiceId";

// Empty claims when the token has fewer than three "." parts or its payload
// does not decode or parse.
IAMTokenInfo NewIAMTokenInfo(const std::string& token);

}  // namespace hostsdk::configuration
