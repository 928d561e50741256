#pragma once
// A desktop window with an OpenGL context, made with SDL2.
//
// Asks for OpenGL 3.3 core first; when that is refused it tries OpenGL ES 3.0
// and then whatever context the driver gives (each fallback is logged, and
// the renderer checks the version it got). Vsync is switched on.
//
// SDL's video subsystem: the caller normally starts it; create() starts it
// itself when it is not running (and stops it again on destruction), so the
// window also works on its own in tools and tests.
#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace orv {

class SdlGlWindow {
public:
    SdlGlWindow() = default;
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // False (logged with SDL's reason) when no window or no context can be made.
    // On success the context is current.
    bool create(const std::string& title, int width, int height, bool resizable = true, bool hidden = false);
    void destroy();
    bool valid() const { return context_ != nullptr; }

    bool make_current();
    void swap();
    // Framebuffer size in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawable_size() const;
    glm::ivec2 window_size() const;
    SDL_Window* sdl_window() const { return window_; }
    bool is_gles() const { return gles_; }
    // e.g. "OpenGL 3.3 core", "OpenGL ES 3.0", "default OpenGL".
    const std::string& description() const { return description_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool own_video_ = false;  // this window started SDL's video subsystem
    std::string description_;
};

}  // namespace orv
