/*
 * Counts live resources and tidies a cache of weak references, so entries can outlive their
 * resources until prune drops them on each 64th call.
 */
#include "orv/resource.h"

namespace orv {

ResourceCache& ResourceCache::get() {
    static ResourceCache cache;
    return cache;
}

size_t ResourceCache::live_count() const {
    size_t n = 0;
    for (const auto& [k, w] : cache_)
        if (!w.expired()) ++n;
    return n;
}

void ResourceCache::prune() {
    if (++loads_since_prune_ < 64) return;
    loads_since_prune_ = 0;
    std::erase_if(cache_, [](const auto& kv) { return kv.second.expired(); });
}

}  // namespace orv
