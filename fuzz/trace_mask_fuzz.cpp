// The trace masker over any text: it ends, and it never lets a bearer
// credential through.
#include <cstdlib>

#include "fuzz_support.h"
#include "hostsdk/trace/sanitize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string masked = hostsdk::trace::Sanitize(text);
    // A marker credential planted after an Authorization header must not survive.
    const std::string planted = hostsdk::trace::Sanitize(text + "\r\nAuthorization: Bearer QMSECRETQM\r\n");
    if (planted.find("QMSECRETQM") != std::string::npos && text.find("QMSECRETQM") == std::string::npos) std::abort();
    (void)masked;
    return 0;
}
