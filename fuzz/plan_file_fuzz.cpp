// Plan files of zone-import --plan: whatever the reader takes as a plan,
// written again as a plan file, reads back to the same plan and writes to
// the same bytes.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "plugin/commands/zonefile/saved_plan.h"

namespace zf = plugin::commands::zonefile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string text = in.Rest();
    const auto first = zf::ReadSavedPlan(text, "plan.json", "z1");
    if (!first.ok()) return 0;
    const std::string written = zf::SavedPlanDocument(first->plan, first->context, true).dump();
    const auto again = zf::ReadSavedPlan(written, "plan.json", "z1");
    if (!again.ok()) std::abort();
    if (zf::SavedPlanDocument(again->plan, again->context, true).dump() != written) std::abort();
    return 0;
}
