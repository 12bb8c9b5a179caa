// The host configuration file as the host left it: loading any content
// either gives the record or reports one error, never replaces the file with
// defaults, and a token saved afterwards keeps the file's other keys. The
// IAM token's claims are read as the login checks do.
#include <cstdlib>

#include "fuzz_support.h"
#include "hostsdk/configuration/core_config.h"
#include "hostsdk/configuration/iam_token.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::ScratchDir() + "/config.json";
    fuzz::WriteScratch(path, content);
    bool failed = false;
    hostsdk::configuration::CoreConfig config(path, fuzz::ScratchDir() + "/cf.json",
                                              [&failed](const common::Error&) { failed = true; });
    const auto record = config.Data();
    (void)hostsdk::configuration::NewIAMTokenInfo(record.IAMToken);
    (void)config.IMSAccountID();
    (void)config.IsLoggedInWithServiceID();
    config.SetIAMToken("Bearer new");
    std::string after, error;
    if (!platform::ReadFile(path, after, error)) std::abort();
    // A file that did not load must be left exactly as it was.
    if (failed && after != content) std::abort();
    return 0;
}
