#pragma once
// An offscreen OpenGL context that needs no display server: EGL on Mesa's
// surfaceless platform (or an EGL device, or a pbuffer on the default
// display), drawing into a framebuffer object of a chosen size. Used by the
// headless backend, tests and benchmarks.
//
// libEGL is opened at run time, so a machine without it still runs the game
// headless: create() then returns false with a log line. No environment
// variable is read or set; the platform is chosen through EGL's API.
//
// Usage: EglHeadlessContext gl; if (gl.create(w, h)) { ... draw ... }
//    or: auto gl = EglHeadlessContext::create({w, h}); if (gl) { ... }
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace orv {

class EglHeadlessContext {
public:
    EglHeadlessContext();
    ~EglHeadlessContext();
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

    // Desktop OpenGL 3.3 core first, OpenGL ES 3.0 when that is refused.
    // False (logged) when no context can be made; on success the context is
    // current with its framebuffer bound. A second call makes a fresh context.
    bool create(int width, int height);
    // The same as a new object; null when no context can be made.
    static std::unique_ptr<EglHeadlessContext> create(glm::ivec2 size);
    bool valid() const;
    // Releases the context (also done by the destructor).
    void destroy();

    // Makes the context current on this thread and binds its framebuffer.
    bool make_current();
    glm::ivec2 size() const { return size_; }
    // New framebuffer storage (contents are lost); the context becomes current.
    bool resize(int width, int height);
    // The framebuffer object that make_current() binds.
    unsigned framebuffer() const { return fbo_; }
    bool is_gles() const { return gles_; }
    // e.g. "EGL surfaceless, OpenGL 3.3 core".
    const std::string& description() const { return description_; }

private:
    struct Egl;
    bool make_framebuffer();
    void free_framebuffer();

    std::unique_ptr<Egl> egl_;
    glm::ivec2 size_{0, 0};
    bool gles_ = false;
    std::string description_;
    unsigned fbo_ = 0;
    unsigned color_rb_ = 0;
};

}  // namespace orv
