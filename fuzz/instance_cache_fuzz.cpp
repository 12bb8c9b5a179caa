// The instance cache file: any content loads as a cache (empty when it is
// not one), and what loaded is saved and loaded back the same.
#include <cstdlib>

#include "fuzz_support.h"
#include "plugin/context/instance_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchDir() + "/cache";
    fuzz::WriteScratch(path, std::string(reinterpret_cast<const char*>(data), size));
    plugin::context::InstanceCache cache(path);
    cache.Load();
    const auto instances = cache.Instances();
    const auto context = cache.Get(plugin::context::kContextInstanceKey);
    if (cache.Save()) std::abort();
    plugin::context::InstanceCache again(path);
    again.Load();
    if (again.Instances().size() != instances.size()) std::abort();
    for (size_t i = 0; i < instances.size(); ++i) {
        if (again.Instances()[i].ToJson() != instances[i].ToJson()) std::abort();
    }
    if (again.Get(plugin::context::kContextInstanceKey).has_value() != context.has_value()) std::abort();
    return 0;
}
