// Headless backend: no window, a fake clock stepped by the engine, and an
// offscreen GL context when one can be made without a display.
#include "../platform/gl_context_egl.h"
#include "backend.h"
#include "orv/log.h"

namespace orv {

namespace {

class HeadlessBackend : public Backend {
public:
    bool open(const EngineConfig& config) override {
        if (config.render) {
            gl_ = EglHeadlessContext::create({config.width, config.height});
            if (!gl_) log_warn("headless: no offscreen GL context; running without drawing");
        }
        size_ = {config.width, config.height};
        return true;
    }
    void poll(std::vector<InputEvent>&, Input&, bool& quit) override {
        if (termination_requested()) quit = true;
    }
    double now() override { return clock_; }
    void advance(double s) override { clock_ += s; }
    bool has_gl() const override { return gl_ != nullptr; }
    glm::ivec2 drawable_size() const override { return size_; }

private:
    std::unique_ptr<EglHeadlessContext> gl_;
    glm::ivec2 size_{1280, 720};
    double clock_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace orv
