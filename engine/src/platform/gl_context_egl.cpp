/*
 * Creates offscreen GL contexts through a libEGL loaded at run time and gives each one a
 * framebuffer object to draw into. egl_api() fills one process-wide table of function pointers,
 * and the EGL calls here go through it. create() picks a display, initialises it, tries desktop
 * OpenGL and then OpenGL ES, makes the context current and has make_framebuffer() build the
 * target. A failure on that path runs destroy(), which returns the object to its empty state. GL
 * objects belong to their context, so it must be current before the framebuffer is made or freed.
 */
#include "platform/gl_context_egl.h"

#include <epoxy/gl.h>

// EGL is reached through dlopen: no prototypes, no X11 types.
#define EGL_NO_X11
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "orv/log.h"

namespace orv {

namespace {

// The EGL entry points this file uses, loaded once per process. The library
// stays loaded until exit: drivers register exit handlers of their own.
struct EglApi {
    // Set last, once the core pointers have been found, so true means they can be called without
    // null checks. The two extension pointers may still be null.
    bool loaded = false;
    PFNEGLGETPROCADDRESSPROC GetProcAddress = nullptr;
    PFNEGLQUERYSTRINGPROC QueryString = nullptr;
    PFNEGLGETDISPLAYPROC GetDisplay = nullptr;
    PFNEGLINITIALIZEPROC Initialize = nullptr;
    PFNEGLBINDAPIPROC BindAPI = nullptr;
    PFNEGLCHOOSECONFIGPROC ChooseConfig = nullptr;
    PFNEGLCREATECONTEXTPROC CreateContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC DestroyContext = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC CreatePbufferSurface = nullptr;
    PFNEGLDESTROYSURFACEPROC DestroySurface = nullptr;
    PFNEGLMAKECURRENTPROC MakeCurrent = nullptr;
    PFNEGLGETERRORPROC GetError = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC GetPlatformDisplayEXT = nullptr;
    PFNEGLQUERYDEVICESEXTPROC QueryDevicesEXT = nullptr;
};

// The load runs once, and threads that call during it wait for it to end. A failed load is kept
// too: later calls get the same table with loaded false and neither retry nor log again.
const EglApi& egl_api() {
    static EglApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the library's symbols here, so a broken installation gives a null
        // handle and a log line instead of failing in a later call.
        void* lib = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (lib == nullptr) {
            log_warn(std::string("EGL: libEGL is not available: ") + dlerror());
            return;
        }
        api.GetProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(lib, "eglGetProcAddress"));
        if (api.GetProcAddress == nullptr) {
            log_warn("EGL: libEGL has no eglGetProcAddress");
            return;
        }
        // Tries dlsym first because older EGL versions promise only extension functions through
        // eglGetProcAddress, which serves as the fallback. Returns false, with fn null, when
        // neither knows the name.
        auto get = [&](auto& fn, const char* name) {
            void* p = dlsym(lib, name);
            if (p == nullptr) p = reinterpret_cast<void*>(api.GetProcAddress(name));
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(p);
            return p != nullptr;
        };
        bool ok = true;
        ok &= get(api.QueryString, "eglQueryString");
        ok &= get(api.GetDisplay, "eglGetDisplay");
        ok &= get(api.Initialize, "eglInitialize");
        ok &= get(api.BindAPI, "eglBindAPI");
        ok &= get(api.ChooseConfig, "eglChooseConfig");
        ok &= get(api.CreateContext, "eglCreateContext");
        ok &= get(api.DestroyContext, "eglDestroyContext");
        ok &= get(api.CreatePbufferSurface, "eglCreatePbufferSurface");
        ok &= get(api.DestroySurface, "eglDestroySurface");
        ok &= get(api.MakeCurrent, "eglMakeCurrent");
        ok &= get(api.GetError, "eglGetError");
        if (!ok) {
            log_warn("EGL: libEGL lacks core entry points");
            return;
        }
        // Extensions (may stay null).
        api.GetPlatformDisplayEXT =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(api.GetProcAddress("eglGetPlatformDisplayEXT"));
        // A non-null pointer does not prove that the driver supports the function, so create()
        // also looks for the extension's name before calling it.
        api.QueryDevicesEXT =
            reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(api.GetProcAddress("eglQueryDevicesEXT"));
        api.loaded = true;
    });
    return api;
}

// Matches whole space-separated names, since a plain substring search would accept a longer name
// with the same start. Looking for "EGL_KHR_image" in "EGL_KHR_image_base" finds position 0, but
// the next character is '_' and not a space or the end, so the result is false. A null list counts
// as empty.
bool has_extension(const char* list, std::string_view name) {
    if (list == nullptr) return false;
    std::string_view all(list);
    size_t pos = 0;
    while ((pos = all.find(name, pos)) != std::string_view::npos) {
        const bool starts = pos == 0 || all[pos - 1] == ' ';
        const size_t end = pos + name.size();
        if (starts && (end == all.size() || all[end] == ' ')) return true;
        pos = end;
    }
    return false;
}

// eglGetError reports the latest EGL call on this thread and clears the error, so this must run
// before another EGL call is made. EGL_BAD_MATCH, 12297, gives "0x3009".
std::string egl_error_text(const EglApi& egl) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(egl.GetError()));
    return buf;
}

// eglInitialize is not thread-safe on every driver.
std::mutex g_display_mutex;

}  // namespace

// The EGL handles, kept out of the header so that its users need no EGL types. The EGL_NO_* values
// mark what has not been made, and destroy() decides by them what to release.
struct EglHeadlessContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1x1 pbuffer when surfaceless contexts are not offered
};

// egl_ is allocated here and destroy() only resets its contents, so the other methods use it
// without a null check. Constructor and destructor are defined in this file because unique_ptr
// needs the complete Egl type.
EglHeadlessContext::EglHeadlessContext() : egl_(std::make_unique<Egl>()) {}

EglHeadlessContext::~EglHeadlessContext() { destroy(); }

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(glm::ivec2 size) {
    auto ctx = std::make_unique<EglHeadlessContext>();
    if (!ctx->create(size.x, size.y)) return nullptr;
    return ctx;
}

// Both are tested because a failed resize() can leave a context without a framebuffer.
bool EglHeadlessContext::valid() const { return egl_->context != EGL_NO_CONTEXT && fbo_ != 0; }

bool EglHeadlessContext::create(int width, int height) {
    // Starts from the empty state: a display handle left from an earlier call would make the
    // platform choice below skip its later steps.
    destroy();
    const EglApi& egl = egl_api();
    if (!egl.loaded) return false;
    Egl& e = *egl_;
    // Any failure below leaves things half made: release them.
    struct Undo {
        EglHeadlessContext* self;
        bool armed = true;
        // Runs on each return after this point; only the success path disarms it, as its last step
        // before logging.
        ~Undo() {
            if (armed) self->destroy();
        }
    } undo{this};

    // Pick a platform that needs no window system.
    const char* client_ext = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    std::string platform = "default display";
    // client_ext was queried without a display, which lists the client extensions, or gives null
    // where EGL does not support that query. has_extension() then answers false and the default
    // display is used. Each later choice is tried only while e.display is still EGL_NO_DISPLAY.
    if (egl.GetPlatformDisplayEXT && has_extension(client_ext, "EGL_MESA_platform_surfaceless")) {
        e.display = egl.GetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        platform = "surfaceless";
    }
    if (e.display == EGL_NO_DISPLAY && egl.GetPlatformDisplayEXT && egl.QueryDevicesEXT &&
        has_extension(client_ext, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (egl.QueryDevicesEXT(8, devices, &count) && count > 0) {
            e.display = egl.GetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
            platform = "device";
        }
    }
    if (e.display == EGL_NO_DISPLAY) {
        e.display = egl.GetDisplay(EGL_DEFAULT_DISPLAY);
        platform = "default display";
    }
    if (e.display == EGL_NO_DISPLAY) {
        log_warn("EGL: no display available");
        return false;
    }
    EGLint major = 0, minor = 0;
    {
        // Contexts on the same platform share one display. EGL allows it to be initialised again,
        // so no record of earlier calls is needed.
        std::lock_guard<std::mutex> lock(g_display_mutex);
        if (!egl.Initialize(e.display, &major, &minor)) {
            log_warn("EGL: cannot initialise the " + platform + " display (" + egl_error_text(egl) + ")");
            return false;
        }
    }
    const char* display_ext = egl.QueryString(e.display, EGL_EXTENSIONS);
    // Without this extension a context can be made current only together with a surface. The flag
    // therefore decides both the config's surface type and whether a pbuffer is made.
    const bool surfaceless_ok = has_extension(display_ext, "EGL_KHR_surfaceless_context");

    struct Attempt {
        EGLenum api;
        EGLint renderable;
        bool gles;
        const char* name;
    };
    const Attempt attempts[] = {{EGL_OPENGL_API, EGL_OPENGL_BIT, false, "OpenGL 3.3 core"},
                                {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, true, "OpenGL ES 3.0"}};
    for (const Attempt& a : attempts) {
        // eglCreateContext makes a context for the API bound on this thread, so the binding comes
        // first in each attempt. Where the API is not supported, this fails and the loop moves on.
        if (!egl.BindAPI(a.api)) continue;
        // EGL_SURFACE_TYPE is given even when no surface is needed: left out, it defaults to
        // EGL_WINDOW_BIT and would reject configs that cannot draw to windows. A mask of 0 accepts
        // any config.
        const EGLint config_attribs[] = {EGL_SURFACE_TYPE,
                                         surfaceless_ok ? 0 : EGL_PBUFFER_BIT,
                                         EGL_RENDERABLE_TYPE,
                                         a.renderable,
                                         EGL_RED_SIZE,
                                         8,
                                         EGL_GREEN_SIZE,
                                         8,
                                         EGL_BLUE_SIZE,
                                         8,
                                         EGL_ALPHA_SIZE,
                                         8,
                                         EGL_NONE};
        EGLConfig config = nullptr;
        EGLint num = 0;
        if (!egl.ChooseConfig(e.display, config_attribs, &config, 1, &num) || num < 1) continue;
        // The profile mask applies to desktop OpenGL only, so ES has its own list, where the minor
        // version defaults to 0.
        const EGLint gl_attribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        const EGLint es_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        e.context = egl.CreateContext(e.display, config, EGL_NO_CONTEXT, a.gles ? es_attribs : gl_attribs);
        if (e.context == EGL_NO_CONTEXT) {
            log_info(std::string("EGL: ") + a.name + " refused (" + egl_error_text(egl) + ")");
            continue;
        }
        if (!surfaceless_ok) {
            const EGLint pb_attribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            e.surface = egl.CreatePbufferSurface(e.display, config, pb_attribs);
            if (e.surface == EGL_NO_SURFACE) {
                // The next attempt would overwrite this handle and leak the context, and the check
                // after the loop takes a remaining context as success.
                egl.DestroyContext(e.display, e.context);
                e.context = EGL_NO_CONTEXT;
                continue;
            }
        }
        gles_ = a.gles;
        description_ = "EGL " + platform + ", " + a.name;
        break;
    }
    if (e.context == EGL_NO_CONTEXT) {
        log_warn("EGL: no OpenGL 3.3 core or OpenGL ES 3.0 context on the " + platform + " display");
        return false;
    }
    if (!egl.MakeCurrent(e.display, e.surface, e.surface, e.context)) {
        log_warn("EGL: cannot make the context current (" + egl_error_text(egl) + ")");
        return false;
    }
    // A renderbuffer with a zero side would make the framebuffer incomplete, so each side is at
    // least 1.
    size_ = {std::max(width, 1), std::max(height, 1)};
    if (!make_framebuffer()) return false;
    undo.armed = false;
    log_info("EGL: headless context, " + description_);
    return true;
}

// Can be called in any state, also twice or on a half-made context, because each handle is tested
// first and reset at the end.
void EglHeadlessContext::destroy() {
    Egl& e = *egl_;
    if (e.display != EGL_NO_DISPLAY) {
        const EglApi& egl = egl_api();
        if (e.context != EGL_NO_CONTEXT) {
            // The framebuffer names can be deleted only while their context is current. If that
            // fails, they go when the context is destroyed.
            if (egl.MakeCurrent(e.display, e.surface, e.surface, e.context)) free_framebuffer();
            // EGL puts off destroying a context or surface that is still current, so both are
            // released first.
            egl.MakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            egl.DestroyContext(e.display, e.context);
        }
        if (e.surface != EGL_NO_SURFACE) egl.DestroySurface(e.display, e.surface);
        // The display stays initialised until the process ends: EGL shares
        // it per platform, and terminating it makes Mesa unload its driver,
        // which strands the driver's own allocations.
    }
    e = Egl{};
    fbo_ = color_rb_ = 0;
    size_ = {0, 0};
    gles_ = false;
    description_.clear();
}

bool EglHeadlessContext::make_current() {
    const EglApi& egl = egl_api();
    Egl& e = *egl_;
    if (!egl.loaded || e.context == EGL_NO_CONTEXT) return false;
    if (!egl.MakeCurrent(e.display, e.surface, e.surface, e.context)) {
        log_warn("EGL: cannot make the context current (" + egl_error_text(egl) + ")");
        return false;
    }
    // Drawing into other targets changes the binding and the viewport, so both are set again on
    // each call.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
    return true;
}

bool EglHeadlessContext::resize(int width, int height) {
    const glm::ivec2 size{std::max(width, 1), std::max(height, 1)};
    if (!make_current()) return false;
    // Compared after make_current(), so the context is current and the framebuffer bound even when
    // the size is unchanged.
    if (size == size_) return true;
    free_framebuffer();
    size_ = size;
    return make_framebuffer();
}

// Needs a current context, size_ already set and no framebuffer held, since it overwrites both
// names. On success the new framebuffer is bound and the viewport covers it.
bool EglHeadlessContext::make_framebuffer() {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_size);
    // max_size stays 0 if the query fails, and the check is then skipped.
    if (max_size > 0 && (size_.x > max_size || size_.y > max_size)) {
        log_warn("EGL: framebuffer of " + std::to_string(size_.x) + "x" + std::to_string(size_.y) +
                 " is larger than the GL limit " + std::to_string(max_size));
        return false;
    }
    // Colour only: the 2D pass tests no depth and the 3D views draw into
    // their own targets with their own depth, so a full-size depth buffer
    // here would only hold memory (8.3 MB at 1920 x 1080).
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_rb_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log_warn("EGL: offscreen framebuffer incomplete (" + std::to_string(status) + ")");
        free_framebuffer();
        return false;
    }
    glViewport(0, 0, size_.x, size_.y);
    return true;
}

// Needs the context current. Names that are 0 are skipped, so it also cleans up after a partial
// failure.
void EglHeadlessContext::free_framebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_rb_) glDeleteRenderbuffers(1, &color_rb_);
    fbo_ = color_rb_ = 0;
}

}  // namespace orv
