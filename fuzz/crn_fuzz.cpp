// CRN texts: parsing never fails badly, and a parsed CRN reads back the same.
#include <cstdlib>

#include "fuzz_support.h"
#include "hostsdk/crn/crn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = hostsdk::crn::Parse(text);
    // The empty text stands for "no CRN" and has no written form.
    if (!parsed.ok() || text.empty()) return 0;
    auto again = hostsdk::crn::Parse(parsed->String());
    if (!again.ok() || !(*again == *parsed)) std::abort();
    nlohmann::json j = *parsed;
    (void)j.get<hostsdk::crn::CRN>();
    return 0;
}
