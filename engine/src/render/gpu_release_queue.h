#pragma once
// GL names whose owners (textures, later meshes) died while their renderer
// lives on. GL calls need the renderer's context, so the owner only queues
// the name; the renderer deletes queued names at the start of its next draw.
// When the renderer goes first it closes the queue and deletes the names
// itself, and late releases are dropped.
#include <mutex>
#include <vector>

namespace orv {

class GpuReleaseQueue {
public:
    void release_texture(unsigned id) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_ && id != 0) textures_.push_back(id);
    }
    std::vector<unsigned> take_textures() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::move(textures_);
    }
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
        textures_.clear();
    }

private:
    std::mutex mutex_;
    bool open_ = true;
    std::vector<unsigned> textures_;
};

}  // namespace orv
