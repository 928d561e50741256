// Headless backend: no window, a fake clock stepped by the engine, and an
// offscreen GL context when one can be made without a display.
#include "../platform/gl_context_egl.h"
#include "backend.h"
#include "orv/log.h"
#include "orv/os.h"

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
    ~HeadlessBackend() override {
        if (hooks_installed_) os().set_window_hooks({});
    }
    void resize(glm::ivec2 size) override {
        if (gl_ && !gl_->resize(size.x, size.y))
            log_warn("headless: the offscreen target could not be resized");
        size_ = size;
        // From the first resize on, the OS services report this window's size.
        if (!hooks_installed_) {
            hooks_installed_ = true;
            OS::WindowHooks hooks;
            hooks.get_size = [this](int& w, int& h) {
                w = size_.x;
                h = size_.y;
            };
            os().set_window_hooks(std::move(hooks));
        }
        os().window_resized.emit(size_.x, size_.y);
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
    bool hooks_installed_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace orv
