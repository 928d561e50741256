#include "orv/engine.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend.h"
#include "orv/audio/audio_server.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/heap.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/render/gl_renderer.h"
#include "orv/render/gl_renderer3d.h"
#include "orv/scene_file.h"
#include "orv/translation.h"

namespace orv {

namespace {
Engine* g_current = nullptr;
// Frames are not drawn faster than this when the driver does not wait for
// the display (software GL, virtual displays): more would only burn a core.
constexpr double kMaxFps = 144.0;
}  // namespace

double process_uptime() {
    // Process start from /proc (clock ticks after boot) against the boot clock.
    static const double start = [] {
        std::ifstream f("/proc/self/stat");
        std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Field 22; the command name (field 2) may hold spaces, so count after ')'.
        size_t p = stat.rfind(')');
        if (p == std::string::npos) return 0.0;
        std::istringstream rest(stat.substr(p + 2));
        std::string field;
        unsigned long long ticks = 0;
        for (int i = 3; i <= 22 && rest >> field; ++i)
            if (i == 22) ticks = std::stoull(field);
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }();
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9 - start;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), tree_(std::make_unique<SceneTree>()), gui_(std::make_unique<Gui>(*tree_)) {
    gui_->attach();
    tree_->set_scene_loader([](const std::string& path) { return instantiate_scene(path); });
    g_current = this;
}

Engine::~Engine() {
    // The GUI goes first and detaches itself from the tree; nodes leaving the
    // tree afterwards find no GUI instead of a dead one.
    gui_.reset();
    tree_.reset();
    main_view3d_.reset();
    renderer3d_.reset();
    renderer_.reset();
    backend_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

bool Engine::renders() const { return renderer_ && renderer_->ready(); }

bool Engine::init(const std::string& exe_path) {
    keep_large_blocks_apart();
    register_engine_classes();
    if (content().roots().empty() && !content().discover(exe_path)) {
        log_error("no content folder found next to '" + exe_path + "'");
        return false;
    }
    if (config_.load_input_map) {
        if (auto path = content().resolve("input_map.json"))
            tree_->input().load_map_file(*path);
        else
            log_error("input map 'input_map.json' not found");
    }
    if (config_.load_translations) {
        if (auto path = content().resolve("Translations/translations.csv"))
            TranslationServer::get().load_csv_file(*path);
        else
            log_error("translation table 'Translations/translations.csv' not found");
    }

    backend_ = config_.backend == EngineConfig::Backend::Sdl ? make_sdl_backend() : make_headless_backend();
    if (!backend_->open(config_)) return false;
    if (backend_->has_gl()) {
        renderer_ = std::make_unique<GLRenderer>();
        if (!renderer_->init()) {
            renderer_.reset();
            if (config_.backend == EngineConfig::Backend::Sdl) return false;
        } else {
            renderer3d_ = std::make_unique<GLRenderer3D>(*renderer_);
            if (!renderer3d_->init()) renderer3d_.reset();  // logged; the UI still draws
        }
    }
    last_time_ = backend_->now();
    return true;
}

void Engine::count_frame(double real_delta) {
    // The time since the previous frame on the backend's clock: the wall
    // clock of a window, the fake clock headless (which step() moves). A
    // clock that did not move (headless frames given one by one) and the
    // first frame count the step the caller gave.
    const double now = backend_->now();
    double interval = real_delta;
    if (fps_last_at_ >= 0 && now > fps_last_at_) interval = now - fps_last_at_;
    fps_last_at_ = now;
    if (!(interval >= 0) || !std::isfinite(interval)) interval = 0;
    fps_clock_ += interval;
    ++fps_frames_;
    // Once a second the frames of that second; before the first full second
    // the rate so far, so that a short run reads its own rate.
    if (fps_clock_ >= 1.0) {
        stats_.fps = fps_frames_ / fps_clock_;
        fps_clock_ = 0;
        fps_frames_ = 0;
        fps_full_second_ = true;
    } else if (!fps_full_second_ && fps_clock_ > 0) {
        stats_.fps = fps_frames_ / fps_clock_;
    }
}

bool Engine::frame(double real_delta) {
    count_frame(real_delta);
    bool quit = false;
    std::vector<InputEvent> events;
    backend_->poll(events, tree_->input(), quit);
    if (tilt_stand_in_active()) {
        // The tilt keys move the stand-in phone and never reach the game.
        std::erase_if(events, [this](const InputEvent& e) { return tilt_.take(e); });
        tilt_.update(real_delta);
        const glm::vec3 a = tilt_.reading();
        tree_->input().set_accelerometer(a.x, a.y, a.z);
    }
    for (auto& e : events) tree_->push_input(std::move(e));
    if (quit) tree_->quit(0);
    tree_->iteration(real_delta);
    // Players paused by the tree fall silent in the same frame.
    AudioServer::get().update();
    if (tree_->quit_requested()) return false;
    draw();
    return true;
}

bool Engine::tilt_stand_in_active() const {
    return os().profile().tilt_keys && !(backend_ && backend_->has_accelerometer());
}

void Engine::set_view3d_scale(float s) { view3d_scale_ = std::clamp(s, 0.05f, 4.0f); }

glm::ivec2 Engine::drawable_size() const {
    return backend_ ? backend_->drawable_size() : glm::ivec2(config_.width, config_.height);
}

void Engine::draw() {
    draw_list_.clear();
    const bool draw3d = renders() && renderer3d_;
    if (draw3d) {
        // The 3D views first, into their own targets; the main view's picture
        // goes under the whole UI, stretched over the design space.
        renderer3d_->begin_frame();
        main_view3d_ = renderer3d_->draw_tree(tree_->root(), backend_->drawable_size(), view3d_scale_);
        renderer3d_->end_frame();
        if (main_view3d_ && !main_view3d_->empty())
            draw_list_.add_textured_rect(Rect(0, 0, GLRenderer::kDesignSize.x, GLRenderer::kDesignSize.y),
                                         main_view3d_, Rect(0, 1, 1, -1));  // GL pictures run bottom-up
    }
    gui_->draw(draw_list_);
    if (renders()) {
        renderer_->set_target_size(backend_->drawable_size());
        renderer_->begin_frame();
        renderer_->clear_and_draw(draw_list_, {0, 0, 0, 1});
        renderer_->end_frame();
        const Render3DStats s3 = draw3d ? renderer3d_->last_frame() : Render3DStats{};
        stats_.vertices_3d = s3.vertices;
        stats_.draw_calls_3d = s3.draw_calls;
        stats_.objects_3d = s3.objects;
        stats_.culled_3d = s3.culled;
        stats_.vertices = renderer_->last_frame().vertices + s3.vertices;
        stats_.draw_calls = renderer_->last_frame().draw_calls + s3.draw_calls;
        backend_->present();
    } else {
        stats_.vertices = draw_list_.vertex_count();
        stats_.draw_calls = draw_list_.batch_count();
    }
    if (first_frame_time_ == 0) first_frame_time_ = process_uptime();
}

void Engine::step(int count) {
    for (int i = 0; i < count; ++i) {
        backend_->advance(config_.fixed_delta);
        last_time_ = backend_->now();
        if (!frame(config_.fixed_delta)) return;
    }
}

void Engine::resize_window(int width, int height) {
    if (backend_) backend_->resize({std::max(width, 1), std::max(height, 1)});
}

int Engine::run() {
    if (config_.backend == EngineConfig::Backend::Headless) {
        while (!tree_->quit_requested()) step(1);
        return tree_->exit_code();
    }
    last_time_ = backend_->now();
    for (;;) {
        double start = backend_->now();
        double dt = start - last_time_;
        last_time_ = start;
        if (!frame(dt)) break;
        double spent = backend_->now() - start;
        if (spent < 1.0 / kMaxFps)
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / kMaxFps - spent));
    }
    return tree_->exit_code();
}

Image Engine::capture() const {
    if (!renders()) return {};
    // Draw the last frame again into the back buffer and read it there: after
    // a swap the back buffer's content is undefined.
    renderer_->set_target_size(backend_->drawable_size());
    renderer_->clear_and_draw(draw_list_, {0, 0, 0, 1});
    return renderer_->read_pixels();
}

bool Engine::screenshot(const std::string& png_path) const {
    Image img = capture();
    if (img.empty()) {
        log_error("screenshot: nothing is drawn (no GL context)");
        return false;
    }
    return img.save_png(png_path);
}

}  // namespace orv
