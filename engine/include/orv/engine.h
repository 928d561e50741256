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
#include "orv/tilt_stand_in.h"
#include "orv/ui/gui.h"

namespace orv {

struct EngineConfig {
    enum class Backend { Sdl, Headless };
    Backend backend = Backend::Sdl;
    std::string title = "Orvanta";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // Sdl: create the window hidden
    // Sdl: open at the largest 16:9 size that fits the display (window_fit.h)
    // instead of width x height.
    bool fit_display = false;
    bool render = true;             // Headless: draw offscreen when possible
    double fixed_delta = 1.0 / 60;  // Headless: the fake clock's step
    bool load_input_map = true;     // content "input_map.json"
    bool load_translations = true;  // content "Translations/translations.csv"
};

struct FrameStats {
    // Frames per second: over the last whole second, or over the frames so
    // far before the first one (0 until any time has passed). Every loop
    // counts it: run(), step() and frames given one by one.
    double fps = 0;
    size_t vertices = 0;    // of the last drawn frame, 2D and 3D
    size_t draw_calls = 0;  // of the last drawn frame, 2D and 3D
    // The 3D part of the counts above, and the 3D items drawn and culled.
    size_t vertices_3d = 0;
    size_t draw_calls_3d = 0;
    size_t objects_3d = 0;
    size_t culled_3d = 0;
};

class Backend;
class GLRenderer;
class GLRenderer3D;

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

    // The keyboard's phone tilt: on while the platform profile asks for it
    // (tilt_keys) and no real accelerometer is there; it then takes the
    // I/J/K/L keys and feeds the accelerometer every frame.
    TiltStandIn& tilt_stand_in() { return tilt_; }
    bool tilt_stand_in_active() const;

    // Runs until the tree quits (or SIGTERM / the window closes); returns the exit code.
    int run();
    // One frame with the given real time step: events, iteration, drawing.
    // Returns false once the tree has quit.
    bool frame(double real_delta);
    // Headless: `count` frames at the fixed step.
    void step(int count);
    // Headless: the offscreen window takes a new size, as when the player
    // resizes a real one: the drawing target, the size the OS services report
    // and the window_resized signal all follow. Sdl: asks the window for it.
    void resize_window(int width, int height);

    // The last drawn frame, in window pixels (empty when nothing draws).
    Image capture() const;
    bool screenshot(const std::string& png_path) const;
    const DrawList& draw_list() const { return draw_list_; }
    const FrameStats& stats() const { return stats_; }

    // 3D: each frame the engine draws every SubViewport (scene3d/sub_viewport.h)
    // and the main view (the 3D nodes of the current scene and the globals that
    // are in no SubViewport, through their current camera) before the 2D UI.
    // The main view is drawn at view3d_scale() of the window and shown
    // enlarged (nearest filter) under the UI.
    float view3d_scale() const { return view3d_scale_; }
    void set_view3d_scale(float s);
    // Null when nothing draws (no GL).
    GLRenderer3D* renderer3d() const { return renderer3d_.get(); }
    // The size in pixels drawn into (the window's drawable size).
    glm::ivec2 drawable_size() const;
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
    std::unique_ptr<GLRenderer3D> renderer3d_;
    TiltStandIn tilt_;
    TexturePtr main_view3d_;  // the main 3D view's picture of the last frame
    float view3d_scale_ = 1.0f;
    DrawList draw_list_;
    FrameStats stats_;
    // The frame rate count (count_frame): time and frames since the last
    // figure, the clock at the previous frame (-1 before the first), and
    // whether a whole second has been counted yet.
    void count_frame(double real_delta);
    double fps_clock_ = 0;
    int fps_frames_ = 0;
    double fps_last_at_ = -1;
    bool fps_full_second_ = false;
    double first_frame_time_ = 0;
    double last_time_ = 0;
};

// Seconds since the process started (monotonic).
double process_uptime();

}  // namespace orv
