// SDL backend: a real window with an OpenGL context, keyboard, mouse, touch,
// game controllers (with hot-plug) and the accelerometer where there is one.
#include <SDL.h>

#include <algorithm>
#include <map>

#include "../platform/gl_context_sdl.h"
#include "backend.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/touch_fingers.h"
#include "orv/ui/control.h"
#include "orv/window_fit.h"

namespace orv {

namespace {

// Start and quit use this one mask because SDL counts references for each subsystem, so both calls
// must name the same set. The sensor subsystem is counted apart, by sensors_up_, as it may fail
// without stopping the game.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Owns the window, the open pads and the open sensors, and turns SDL's event queue into
// InputEvents in poll(). open() must have succeeded before the size, swap and resize calls, which
// use window_ unchecked. Pointer and touch positions leave here in design units, not in window
// coordinates.
class SdlBackend : public Backend {
public:
    // Pads and sensors are closed while their subsystems still run, and the window goes before the
    // video subsystem that made it. The two flags keep a backend whose open() failed half way from
    // quitting a subsystem it never started.
    ~SdlBackend() override {
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        for (SDL_Sensor* s : sensors_) SDL_SensorClose(s);
        if (sensors_up_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
        // The OS services must not call into a window that is gone.
        if (window_) os().set_window_hooks({});
        window_.reset();
        if (sdl_up_) SDL_QuitSubSystem(kSubsystems);
    }

    // Returns false if SDL or the window cannot start; what had started by then is undone by the
    // destructor. The window is fitted in two passes: first to the usable desktop area, then, once
    // there is a window whose frame can be measured, to that area less the frame.
    bool open(const EngineConfig& config) override {
        // The mouse does not pretend to be a finger; real touches arrive as touches.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            log_error(std::string("SDL could not start: ") + SDL_GetError());
            return false;
        }
        sdl_up_ = true;
        open_accelerometers();
        // SDL turns SIGTERM into a quit event; our own handler takes over so
        // that a terminated game ends through the same clean path.
        install_termination_handler();
        glm::ivec2 size{config.width, config.height};
        SDL_Rect usable{};
        // True only when a fit is asked for and SDL could report the area; otherwise the second
        // pass and its log line are skipped.
        const bool known = config.fit_display && SDL_GetDisplayUsableBounds(0, &usable) == 0;
        // The configured width and height count only when fit_display is off. With it on and no
        // readable display, the fit is given 0 by 0 as the area.
        if (config.fit_display)
            size = opening_window_size(known ? glm::ivec2(usable.w, usable.h) : glm::ivec2(0));
        window_ = std::make_unique<SdlGlWindow>();
        // A failed window is dropped at once, so that has_gl() reports false and the destructor
        // leaves the OS hooks alone.
        if (!window_->create(config.title, size.x, size.y, true, config.hidden)) {
            window_.reset();
            return false;
        }
        if (known) {
            // The frame round the window takes room of its own: fit again without it.
            int top = 0, left = 0, bottom = 0, right = 0;
            // Not every platform can tell the frame size; when the call fails, the first size
            // stands.
            if (SDL_GetWindowBordersSize(window_->sdl_window(), &top, &left, &bottom, &right) == 0) {
                // With 1920x1040 usable and a frame of 30 on top and 1 on each other side, the
                // second fit is given 1918x1009.
                const glm::ivec2 framed =
                    opening_window_size({usable.w - left - right, usable.h - top - bottom});
                // The position is set again together with the size, so that the window is centred
                // for the size it now has.
                if (framed != size) {
                    size = framed;
                    SDL_SetWindowSize(window_->sdl_window(), size.x, size.y);
                    SDL_SetWindowPosition(window_->sdl_window(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED);
                }
            }
            log_info("window: " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                     " on a display with " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                     " usable");
        }
        // This comes after the fitting, so the fitted size is the one SDL goes back to when
        // fullscreen is left. The desktop kind keeps the display's current mode.
        if (config.fullscreen) SDL_SetWindowFullscreen(window_->sdl_window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        // SDL sends text events only while text input is on; key events come either way.
        SDL_StartTextInput();
        // The hooks capture this object and use window_ unchecked, so they are installed only once
        // the window exists and are replaced by empty ones before it goes.
        OS::WindowHooks hooks;
        hooks.get_size = [this](int& w, int& h) { SDL_GetWindowSize(window_->sdl_window(), &w, &h); };
        hooks.set_fullscreen = [this](bool on) {
            SDL_SetWindowFullscreen(window_->sdl_window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        };
        hooks.is_fullscreen = [this] {
            // The desktop flag contains the plain fullscreen bit, so this test is true for either
            // kind of fullscreen.
            return (SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        };
        os().set_window_hooks(std::move(hooks));
        return true;
    }

    bool has_accelerometer() const override { return !sensors_.empty(); }

    // Every accelerometer the device has; their updates feed the game's reading.
    // The game runs without them: a failed sensor start is only logged.
    void open_accelerometers() {
        sensors_up_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (!sensors_up_) {
            log_info(std::string("no sensors: ") + SDL_GetError());
            return;
        }
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            // Only handles that really opened are kept, so sensors_ holds no null and its size
            // tells whether there is an accelerometer.
            if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors_.push_back(s);
        }
        if (!sensors_.empty()) log_info("accelerometer: " + std::to_string(sensors_.size()) + " open");
    }

    // On a phone profile with no touch device the mouse plays the fingers.
    static bool mouse_is_fingers() { return os().is_phone() && SDL_GetNumTouchDevices() == 0; }

    // A mouse event, or the touches it stands for.
    void push_mouse(std::vector<InputEvent>& out, const InputEvent& e) {
        if (!mouse_is_fingers()) {
            out.push_back(e);
            return;
        }
        // The touches made from the event go out first. The event itself follows only if
        // MouseFingers does not take it, so that one press is not seen both as a touch and as a
        // mouse button.
        for (const InputEvent& t : mouse_fingers_.translate(e)) out.push_back(t);
        if (!MouseFingers::takes(e)) out.push_back(e);
    }

    // Scales window coordinates to the design size, each axis on its own: in a window 1280 wide, x
    // = 640 gives half of kDesignWidth. It serves relative motion too, because the mapping is a
    // pure scale with no offset. A window reported as 0 wide or high counts as 1, which avoids a
    // division by zero.
    glm::vec2 to_design(float x, float y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_->sdl_window(), &w, &h);
        return {x * kDesignWidth / std::max(w, 1), y * kDesignHeight / std::max(h, 1)};
    }

    // Drains SDL's queue. Key, text, pointer, touch and pad events are appended to out in order of
    // arrival, while focus loss, pad hot-plug and accelerometer readings go straight to input.
    // quit is set to true or left as it was, never cleared.
    void poll(std::vector<InputEvent>& out, Input& input, bool& quit) override {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            // A fresh event for each round, so that fields a case does not set keep their defaults
            // instead of values from the event before.
            InputEvent e;
            switch (ev.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // Mouse buttons let go now may never report their release.
                        input.release_all();
                        mouse_fingers_.clear();
                    }
                    // One report per change of size, whatever caused it.
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        os().window_resized.emit(ev.window.data1, ev.window.data2);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    e.type = InputEventType::Key;
                    e.pressed = ev.type == SDL_KEYDOWN;
                    // SDL repeats the key-down while a key is held; echo tells such a repeat from
                    // the first press.
                    e.echo = ev.key.repeat != 0;
                    e.keycode = ev.key.keysym.sym;
                    e.mods = ev.key.keysym.mod;
                    out.push_back(e);
                    break;
                case SDL_TEXTINPUT:
                    e.type = InputEventType::TextInput;
                    e.text = ev.text.text;
                    e.pressed = true;
                    out.push_back(e);
                    break;
                case SDL_MOUSEMOTION:
                    // SDL can also make mouse events out of touches, marked with this id. The same
                    // touch arrives as a finger event, so letting these through would count it
                    // twice.
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    e.type = InputEventType::MouseMotion;
                    e.position = to_design(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                    e.relative =
                        to_design(static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel));
                    push_mouse(out, e);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                    e.type = InputEventType::MouseButton;
                    e.pressed = ev.type == SDL_MOUSEBUTTONDOWN;
                    e.button = ev.button.button;
                    e.position = to_design(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                    push_mouse(out, e);
                    break;
                case SDL_MOUSEWHEEL: {
                    // A wheel step becomes a press and a release of button 4 (up) or 5 (down) at
                    // the pointer, as a wheel has no held state. Sideways scrolling has y == 0 and
                    // gives nothing. Both events skip push_mouse(), so the wheel never plays a
                    // finger.
                    if (ev.wheel.y == 0 || ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    e.type = InputEventType::MouseButton;
                    e.button = ev.wheel.y > 0 ? 4 : 5;
                    e.position = to_design(static_cast<float>(mx), static_cast<float>(my));
                    e.pressed = true;
                    out.push_back(e);
                    e.pressed = false;
                    out.push_back(e);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // Small indexes from 0 for SDL's finger ids, freed on the lift.
                    const int64_t id = static_cast<int64_t>(ev.tfinger.fingerId);
                    // A lift still returns the index it frees, because the release event has to
                    // name the finger that went up.
                    const int finger = ev.type == SDL_FINGERDOWN ? fingers_.press(id)
                                       : ev.type == SDL_FINGERUP ? fingers_.lift(id)
                                                                 : fingers_.find(id);
                    if (finger < 0) break;  // a finger that went down before the window saw it
                    e.type = InputEventType::Touch;
                    e.finger = finger;
                    e.pressed = ev.type != SDL_FINGERUP;
                    e.is_drag = ev.type == SDL_FINGERMOTION;
                    // SDL gives finger positions and movements as fractions of the window, so they
                    // are scaled directly and not through to_design(): x = 0.25 lands at a quarter
                    // of kDesignWidth.
                    e.position = {ev.tfinger.x * kDesignWidth, ev.tfinger.y * kDesignHeight};
                    e.relative = {ev.tfinger.dx * kDesignWidth, ev.tfinger.dy * kDesignHeight};
                    out.push_back(e);
                    break;
                }
                case SDL_CONTROLLERDEVICEADDED: {
                    // In this event "which" is a device index, good only for opening. Later
                    // events, the removal included, name the pad by its instance id, so that id is
                    // the key of pads_.
                    SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
                    if (!pad) break;
                    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // Opening a pad that is already open returns the same handle with its count
                    // raised. The close drops only that extra reference, and the handle in the map
                    // stays valid.
                    if (pads_.count(id)) {
                        SDL_GameControllerClose(pad);
                        break;
                    }
                    pads_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    input.pad_connected(id, name ? name : "game pad");
                    break;
                }
                case SDL_CONTROLLERDEVICEREMOVED: {
                    // A pad that failed to open has no entry here and nothing to close; input is
                    // told of the removal either way.
                    auto it = pads_.find(ev.cdevice.which);
                    if (it != pads_.end()) {
                        SDL_GameControllerClose(it->second);
                        pads_.erase(it);
                    }
                    input.pad_disconnected(ev.cdevice.which);
                    break;
                }
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    e.type = InputEventType::PadButton;
                    e.device = ev.cbutton.which;
                    e.button = ev.cbutton.button;
                    e.pressed = ev.type == SDL_CONTROLLERBUTTONDOWN;
                    out.push_back(e);
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    e.type = InputEventType::PadAxis;
                    e.device = ev.caxis.which;
                    e.axis = ev.caxis.axis;
                    // SDL axis values run from -32768 to 32767. Dividing by 32767 makes the
                    // positive end exactly 1, and the clamp brings the other end, about -1.00003,
                    // back to -1.
                    e.axis_value = std::clamp(ev.caxis.value / 32767.0f, -1.0f, 1.0f);
                    out.push_back(e);
                    break;
                case SDL_SENSORUPDATE: {
                    SDL_Sensor* s = SDL_SensorFromInstanceID(ev.sensor.which);
                    if (s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) {
                        // Sensor axes are fixed to the device and not to the picture. The
                        // orientation is asked for at each update because the device may be turned
                        // during play.
                        const glm::vec3 g =
                            screen_gravity({ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]},
                                           static_cast<int>(SDL_GetDisplayOrientation(0)));
                        input.set_accelerometer(g.x, g.y, g.z);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // The signal handler only sets a flag and puts nothing in SDL's queue, so the flag has to
        // be looked at on each poll.
        if (termination_requested()) quit = true;
    }

    // Seconds from an arbitrary starting point: only the difference between two calls has a
    // meaning.
    double now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    bool has_gl() const override { return window_ != nullptr; }
    glm::ivec2 drawable_size() const override { return window_->drawable_size(); }
    void present() override { window_->swap(); }
    // SDL reports the change back as a size event, so window_resized is emitted from poll() and
    // not from here.
    void resize(glm::ivec2 size) override { SDL_SetWindowSize(window_->sdl_window(), size.x, size.y); }

private:
    // Null until open() has made the window, and again if making it failed.
    std::unique_ptr<SdlGlWindow> window_;
    // Keyed by SDL's joystick instance id. Each handle is closed once, on removal or in the
    // destructor.
    std::map<int, SDL_GameController*> pads_;
    std::vector<SDL_Sensor*> sensors_;
    bool sensors_up_ = false;
    FingerSlots fingers_;
    MouseFingers mouse_fingers_;
    bool sdl_up_ = false;
};

}  // namespace

// The backend comes back unopened; the caller has to call open() and check its result first.
std::unique_ptr<Backend> make_sdl_backend() { return std::make_unique<SdlBackend>(); }

}  // namespace orv
