#pragma once
// What the engine needs of a platform backend: events, a clock, and a GL
// surface to draw on (optional).
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "orv/engine.h"
#include "orv/input_event.h"

namespace orv {

class Input;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool open(const EngineConfig& config) = 0;
    // Appends the events since the last call; sets `quit` when the platform
    // asks the program to end (window closed, SIGTERM).
    virtual void poll(std::vector<InputEvent>& out, Input& input, bool& quit) = 0;
    // Seconds on the backend's clock.
    virtual double now() = 0;
    // True when a GL context is current and draws reach a framebuffer.
    virtual bool has_gl() const = 0;
    virtual glm::ivec2 drawable_size() const = 0;
    virtual void present() {}
    // Advances a fake clock (headless only).
    virtual void advance(double /*seconds*/) {}
    // Gives the window a new size; the backend reports it through the OS
    // services' window_resized.
    virtual void resize(glm::ivec2 /*size*/) {}
    // True when a real accelerometer feeds Input::set_accelerometer.
    virtual bool has_accelerometer() const { return false; }
};

std::unique_ptr<Backend> make_sdl_backend();
std::unique_ptr<Backend> make_headless_backend();

// Set by the SIGTERM/SIGINT handler; the loop quits cleanly when it is set.
bool termination_requested();
void install_termination_handler();

}  // namespace orv
