/*
 * Opens an SDL window with the first OpenGL context the driver accepts from a short list of
 * requests. create() starts SDL video if needed, then makes a window and a context for each
 * request until one succeeds, and leaves that context current. destroy() undoes this in reverse
 * order and also serves as the cleanup for failures in create(). The other methods work on the
 * window and context it left, and do nothing or return false or zero without them.
 */
#include "platform/gl_context_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "orv/log.h"

namespace orv {

namespace {

struct ContextRequest {
    const char* name;
    int profile;  // 0: leave SDL's default
    int major;
    int minor;
    bool gles;
};

// Tried in this order. The last entry has profile 0, so create() sets no profile or version for
// it.
constexpr ContextRequest kRequests[] = {
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {"default OpenGL", 0, 0, 0, false},
};

}  // namespace

SdlGlWindow::~SdlGlWindow() { destroy(); }

bool SdlGlWindow::create(const std::string& title, int width, int height, bool resizable, bool hidden) {
    destroy();
    // own_video_ is set only when this call started the subsystem, so destroy() does not stop
    // video that the caller started.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log_error(std::string("SDL video could not start: ") + SDL_GetError());
            return false;
        }
        own_video_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    width = std::max(width, 1);
    height = std::max(height, 1);

    std::string refusals;
    for (const ContextRequest& req : kRequests) {
        // Attributes persist between attempts. Without the reset, the last request would still ask
        // for the ES 3.0 profile of the one before it.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The window shows only the 2D pass, which reads neither depth nor
        // stencil: 3D views draw into targets with their own depth.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        if (req.profile != 0) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, req.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, req.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, req.minor);
        }
        // The window is made anew for each attempt: on some platforms the
        // kind of context decides how the window must be created.
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        // A failed window ends create() at once; only a refused context leads to the next request.
        if (window_ == nullptr) {
            log_error(std::string("SDL: cannot open a window: ") + SDL_GetError());
            destroy();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            gles_ = req.gles;
            description_ = req.name;
            break;
        }
        // SDL_GetError() is read before the window is destroyed, as later SDL calls may replace
        // the text. Two refusals give "OpenGL 3.3 core: reason; OpenGL ES 3.0: reason" for the
        // final error.
        refusals += std::string(refusals.empty() ? "" : "; ") + req.name + ": " + SDL_GetError();
        log_warn(std::string("SDL: ") + req.name + " context refused (" + SDL_GetError() +
                 "), trying the next");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (context_ == nullptr) {
        log_error("SDL: no OpenGL context could be made (" + refusals + ")");
        destroy();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log_error(std::string("SDL: cannot make the GL context current: ") + SDL_GetError());
        destroy();
        return false;
    }
    // Missing vsync is only logged, and create() still succeeds.
    if (SDL_GL_SetSwapInterval(1) != 0) log_info(std::string("SDL: vsync not available: ") + SDL_GetError());
    log_info("SDL: window " + std::to_string(width) + "x" + std::to_string(height) + " with " + description_);
    return true;
}

// The context is released and deleted before its window, and video stops last. Each part is tested
// and reset, so repeated calls and half-made states are fine.
void SdlGlWindow::destroy() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (own_video_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        own_video_ = false;
    }
    gles_ = false;
    description_.clear();
}

bool SdlGlWindow::make_current() {
    if (context_ == nullptr) return false;
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log_warn(std::string("SDL: cannot make the GL context current: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlGlWindow::swap() {
    if (window_ != nullptr && context_ != nullptr) SDL_GL_SwapWindow(window_);
}

// Gives {0, 0} without a window.
glm::ivec2 SdlGlWindow::drawable_size() const {
    glm::ivec2 s{0, 0};
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 SdlGlWindow::window_size() const {
    glm::ivec2 s{0, 0};
    if (window_ != nullptr) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

}  // namespace orv
