#pragma once
// Engine: puts the pieces together for a program. It finds the content,
// registers the node classes, loads the action map and the translations,
// opens a backend and runs the loop: input, the tree's iteration, drawing.
//
// Backends: `Sdl` opens a real window with an OpenGL 3.3 context; `Headless`
// has no window and a fake clock that advances a fixed step per frame (tests,
// benchmarks, screenshots), and draws offscreen when a GL context can be made
// without a display.
#include <memory>
#include <string>

#include "orv/render/draw_list.h"
#include "orv/render/image.h"
#include "orv/scene_tree.h"
#include "orv/ui/gui.h"

namespace orv {

struct EngineConfig {
    enum class Backend { Sdl, Headless };
    Backend backend = Backend::Sdl;
    std::string title = "Orvanta";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;           // Sdl: create the window hidden
    bool render = true;            // Headless: draw offscreen when possible
    double fixed_delta = 1.0 / 60; // Headless: the fake clock's step
    bool load_input_map = true;    // content "input_map.json"
    bool load_translations = true; // content "Translations/translations.csv"
};

struct FrameStats {
    double fps = 0;        // frames drawn during the last second
    size_t vertices = 0;   // of the last drawn frame
    size_t draw_calls = 0; // of the last drawn frame
};

class Backend;
class GLRenderer;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Content, classes, input map, translations and the backend. False when the
    // backend cannot start (no display, no GL) or no content folder exists.
    bool init(const std::string& exe_path);

    SceneTree& tree() { return *tree_; }
    Gui& gui() { return *gui_; }
    const EngineConfig& config() const { return config_; }
    bool renders() const;

    // Runs until the tree quits (or SIGTERM / the window closes); returns the exit code.
    int run();
    // One frame with the given real time step: events, iteration, drawing.
    // Returns false once the tree has quit.
    bool frame(double real_delta);
    // Headless: `count` frames at the fixed step.
    void step(int count);

    // The last drawn frame, in window pixels (empty when nothing draws).
    Image capture() const;
    bool screenshot(const std::string& png_path) const;
    const DrawList& draw_list() const { return draw_list_; }
    const FrameStats& stats() const { return stats_; }
    // Seconds from process start to the end of the first drawn frame (0 before it).
    double first_frame_time() const { return first_frame_time_; }

    static Engine* current();

private:
    void draw();
    EngineConfig config_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<GLRenderer> renderer_;
    DrawList draw_list_;
    FrameStats stats_;
    double fps_clock_ = 0;
    int fps_frames_ = 0;
    double first_frame_time_ = 0;
    double last_time_ = 0;
};

// Seconds since the process started (monotonic).
double process_uptime();

}  // namespace orv
