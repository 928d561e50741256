#pragma once
// Resources by path under the content roots. A resource is loaded once and
// shared while anything holds it; when the last holder lets go it is evicted.
// A missing or unreadable file gives a null handle and one log line.
//
// A resource type T provides:
//   static std::vector<std::string> extensions();        // tried when the path has none
//   static std::shared_ptr<T> load_file(const std::string& full_path, const std::string& path);
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "content.h"
#include "log.h"

namespace orv {

class ResourceCache {
public:
    static ResourceCache& get();

    template <class T>
    std::shared_ptr<T> load(const std::string& path) {
        const std::string key = std::string(typeid(T).name()) + "|" + path;
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            if (auto sp = it->second.lock()) return std::static_pointer_cast<T>(sp);
        }
        auto full = content().resolve(path, T::extensions());
        if (!full) {
            log_error("resource not found: '" + path + "'");
            return nullptr;
        }
        std::shared_ptr<T> res = T::load_file(*full, path);
        if (!res) {
            log_error("resource could not be loaded: '" + path + "' (" + *full + ")");
            return nullptr;
        }
        cache_[key] = res;
        prune();
        return res;
    }

    // Number of resources held by someone right now.
    size_t live_count() const;
    // Forget everything (tests switching content roots).
    void clear() { cache_.clear(); }

private:
    void prune();
    std::map<std::string, std::weak_ptr<void>> cache_;
    size_t loads_since_prune_ = 0;
};

inline ResourceCache& resources() { return ResourceCache::get(); }

}  // namespace orv
